#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::reflect(ClassBuilder<Image>& b) {
    b.property("colour", &Image::colour, &Image::setColour);
    b.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    b.property("sprite", &Image::sprite, &Image::setSprite);
    b.property("slice", &Image::slice, &Image::setSlice);
    b.property("sliceSize", &Image::sliceSize, &Image::setSliceSize);
    b.property("blocksTouches", &Image::blocksTouches, &Image::setBlocksTouches);
    b.needs().asset("sprite", AssetKind::Sprite);
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0F : std::clamp(amount, 0.0F, 1.0F);
}

void Image::setSlice(float fraction) {
    slice_ = std::isnan(fraction) ? 0.0F : std::clamp(fraction, 0.0F, 0.5F);
}

}  // namespace engine
