#include "engine/core/type_registry.h"

namespace engine {

const FieldInfo* ClassInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OpInfo* ClassInfo::op(std::string_view opName) const {
    auto it = ops.find(opName);
    return it == ops.end() ? nullptr : &it->second;
}

const ClassInfo* TypeRegistry::find(std::string_view name) const {
    auto it = lookup_.find(name);
    return it == lookup_.end() ? nullptr : it->second;
}

const ClassInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> TypeRegistry::all() const {
    std::vector<const ClassInfo*> out;
    out.reserve(byName_.size());
    for (const auto& [name, info] : byName_) out.push_back(info.get());
    return out;
}

ClassInfo& TypeRegistry::insert(std::unique_ptr<ClassInfo> info) {
    // A class registered again under a taken name replaces the old one; the old type must not
    // keep pointing at the entry that goes away.
    if (auto old = byName_.find(info->name); old != byName_.end()) {
        auto byType = byType_.find(old->second->type);
        if (byType != byType_.end() && byType->second == old->second.get()) {
            byType_.erase(byType);
            // The same type may also be registered under another name.
            for (const auto& [otherName, other] : byName_) {
                if (other.get() != old->second.get() && other->type == old->second->type) {
                    byType_[other->type] = other.get();
                }
            }
        }
    }
    ClassInfo& ref = *info;
    byType_[ref.type] = &ref;
    lookup_[ref.name] = &ref;
    byName_[ref.name] = std::move(info);
    return ref;
}

}  // namespace engine
