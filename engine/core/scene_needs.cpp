/*
 * Turns a chain of builder calls into entries of a class's need list. Place and condition calls
 * only change the builder's state; each requirement call then appends an entry holding a copy of
 * that state, so later calls leave earlier entries alone. The builder keeps a pointer to the list,
 * which must outlive it.
 */
#include "engine/core/scene_needs.h"

#include <stdexcept>

namespace engine {

// Applies to needs added afterwards; a second call replaces the condition rather than adding to
// it.
NeedBuilder& NeedBuilder::when(std::string label, std::vector<int> values) {
    condition_ = {std::move(label), std::move(values)};
    return *this;
}

// Must come before any child step, and cannot follow another field or tag, since a place has one
// starting point.
NeedBuilder& NeedBuilder::field(std::string name) {
    if (place_.from != NeedPlace::From::Self || !place_.children.empty())
        throw std::logic_error("a need starts from one field: " + name);
    place_.from = NeedPlace::From::Field;
    place_.name = std::move(name);
    return *this;
}

NeedBuilder& NeedBuilder::tagged(std::string tag) {
    if (place_.from != NeedPlace::From::Self || !place_.children.empty())
        throw std::logic_error("a need starts from one tag: " + tag);
    place_.from = NeedPlace::From::Tag;
    place_.name = std::move(tag);
    return *this;
}

// Steps add up: child(1).child(0) stores {1, 0}, the first child of the second child.
NeedBuilder& NeedBuilder::child(std::size_t index) {
    place_.children.push_back(index);
    return *this;
}

NeedBuilder& NeedBuilder::exists() {
    add(NeedKind::Object);
    return *this;
}

NeedBuilder& NeedBuilder::component(std::string name) {
    add(NeedKind::Component, std::move(name));
    return *this;
}

NeedBuilder& NeedBuilder::children(std::size_t count) {
    add(NeedKind::Children, {}, count);
    return *this;
}

NeedBuilder& NeedBuilder::entries(std::size_t count) {
    if (place_.from != NeedPlace::From::Field || !place_.children.empty())
        throw std::logic_error("entries counts the objects of a field");
    add(NeedKind::Entries, {}, count);
    return *this;
}

// The result holds a copy of this builder, so it keeps the current place and condition but appends
// to the same list.
AnimatorNeeds NeedBuilder::animator() {
    add(NeedKind::Animator);
    return AnimatorNeeds(*this);
}

NeedBuilder& NeedBuilder::asset(std::string field, AssetKind kind) {
    if (place_.from != NeedPlace::From::Self || !place_.children.empty())
        throw std::logic_error("an asset need names a field of the class itself: " + field);
    add(NeedKind::Asset, std::move(field), 0, kind);
    return *this;
}

// The place stays set afterwards, so entries(2).component("DogAI") puts both needs on the same
// field.
void NeedBuilder::add(NeedKind kind, std::string name, std::size_t count, AssetKind asset) {
    needs_->push_back({kind, place_, std::move(name), count, asset, condition_});
}

AnimatorNeeds& AnimatorNeeds::parameter(std::string name) {
    at_.add(NeedKind::AnimParameter, std::move(name));
    return *this;
}

AnimatorNeeds& AnimatorNeeds::state(std::string name) {
    at_.add(NeedKind::AnimState, std::move(name));
    return *this;
}

AnimatorNeeds& AnimatorNeeds::event(std::string op) {
    at_.add(NeedKind::AnimEvent, std::move(op));
    return *this;
}

AnimatorNeeds& AnimatorNeeds::layer(std::size_t index) {
    at_.add(NeedKind::AnimLayer, {}, index);
    return *this;
}

}  // namespace engine
