// Object paths of the headless runner, on a small scene: a keeper script holding objects in a
// list field and a single field, one of them inactive with a child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/object_path.h"
#include "engine/core/engine.h"
#include "engine/core/script.h"

namespace {

class Keeper : public engine::Script {
  public:
    std::vector<engine::ObjectRef> items;
    engine::ObjectRef one;
    static void reflect(engine::ClassBuilder<Keeper>& b) {
        b.field("items", &Keeper::items).field("one", &Keeper::one);
    }
};

struct PathCase {
    const char* path;
    const char* found;  // the object's path, or empty when the path leads nowhere
    const char* error;  // part of the error when it leads nowhere
};

TEST(ObjectPath, ThroughScriptFieldsListsAndChildren) {
    engine::Engine eng;
    eng.types().add<Keeper>("Keeper");
    auto& scene = eng.scene();
    auto& a = scene.createObject("A");
    auto& b = scene.createObject("B");
    scene.createObject("Tip", &b);
    b.setActive(false);
    auto& c = scene.createObject("C");
    auto& keeper = scene.createObject("Yard").add<Keeper>();
    keeper.items = {&a, &b, &c};
    keeper.one = &c;
    eng.runFrame(1.0F / 60.0F);

    const PathCase cases[] = {
        {"Yard:Keeper.items[0]", "A", ""},
        {"Yard:Keeper.items[1]", "B", ""},  // inactive, still reached through the field
        {"Yard:Keeper.items[2]", "C", ""},
        {"Yard:Keeper.items[1]/Tip", "B/Tip", ""},
        {"Yard:Keeper.items[1]/0", "B/Tip", ""},
        {"Yard:Keeper.one", "C", ""},
        {"Yard:Keeper.items[3]", "", "has no index 3 (size 3)"},
        {"Yard:Keeper.items[99999999999999999999999]", "", "bad index"},
        {"Yard:Keeper.items[x]", "", "bad index"},
        {"Yard:Keeper.items", "", "is a list"},
        {"Yard:Keeper.one[0]", "", "not a list"},
        {"Yard:Keeper.items[0]/99999999999999999999999", "", "no child"},
    };
    for (const PathCase& k : cases) {
        SCOPED_TRACE(k.path);
        // Twice: the field's list must come through the first look unharmed.
        for (int look = 0; look < 2; ++look) {
            std::string error;
            engine::SceneObject* o = app::resolveObjectPath(scene, k.path, error);
            if (*k.found) {
                ASSERT_NE(o, nullptr) << error;
                EXPECT_EQ(o->path(), k.found);
            } else {
                EXPECT_EQ(o, nullptr);
                EXPECT_NE(error.find(k.error), std::string::npos) << error;
            }
        }
    }
    ASSERT_EQ(keeper.items.size(), 3U);
    EXPECT_EQ(keeper.items[0].get(), &a);
}

}  // namespace
