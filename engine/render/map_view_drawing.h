#pragma once
// Draws the map views scripts asked for: one picture of the whole settled world per sprite,
// drawn again only when the settled world changes; each request is then told the area it covers.
namespace engine {

class MapViews;
class Renderer;

void drawMapViews(Renderer& renderer, const MapViews& views);

}  // namespace engine
