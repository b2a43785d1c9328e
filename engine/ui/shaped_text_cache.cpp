/*
 * Keeps one laid-out text per label address and lays it out again when an input differs. A
 * returned layout stays in the map, so its reference holds until keepOnly drops that label, though
 * a later shape may rewrite it.
 */
#include "engine/ui/shaped_text_cache.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {

// The box is compared exactly, position included, because the quads hold screen positions: a label
// that only moves is shaped again.
bool ShapedTextCache::matches(const Entry& e, const Font& font, const Label& label, int pixelHeight,
                              const ScreenRect& box) {
    const TextAlignment a = label.alignment();
    return e.fontGeneration == font.generation() && e.pixelHeight == pixelHeight &&
           e.box.min == box.min && e.box.max == box.max && e.wrap == label.wrap() &&
           e.alignment.horizontal == a.horizontal && e.alignment.vertical == a.vertical &&
           e.colour == label.colour() && e.text == label.text();
}

const TextLayout& ShapedTextCache::shape(Font& font, const Label& label, int pixelHeight,
                                         const ScreenRect& box) {
    // A label seen for the first time gets a default entry here, whose `shaped` is false, so it
    // cannot match by chance.
    Entry& e = entries_[&label];
    // A layout cut short by a full atlas is never kept: the atlas starts afresh and it is redone.
    if (e.shaped && e.layout.complete && matches(e, font, label, pixelHeight, box)) return e.layout;
    ++shapes_;
    e.layout = layoutText(font, label.text(), pixelHeight, box, label.alignment(), label.wrap(),
                          label.colour());
    e.shaped = true;
    e.text = label.text();
    e.pixelHeight = pixelHeight;
    e.box = box;
    e.alignment = label.alignment();
    e.wrap = label.wrap();
    e.colour = label.colour();
    e.fontGeneration = font.generation();
    return e.layout;
}

void ShapedTextCache::keepOnly(const std::vector<const Label*>& labels) {
    std::erase_if(entries_, [&](const auto& entry) {
        return std::find(labels.begin(), labels.end(), entry.first) == labels.end();
    });
}

}  // namespace engine
