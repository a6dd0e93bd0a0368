/*
 * Checks that a game object tree written as a JSON template can be read back into an equal tree,
 * and what happens when the document is malformed. The main path is BuildLevel, WriteTemplate,
 * then ReadTemplate, after which fields, transforms and handles are compared with the original.
 * Handles between objects travel as paths relative to the written root and are bound to the new
 * tree's own objects. Faults in the document's structure fail the whole read with a message, while
 * a bad field value keeps the default and is only logged.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/TemplateJson.h"

// Named (not anonymous) so the registered type names are stable and cannot collide with
// components of other test files.
namespace engine::template_json_test {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

enum class Kind { Plain, Spiky };

// A behaviour with plain fields and handles of every shape a template can hold.
class Mover : public Behaviour {
public:
    float speed = 1.0f;
    std::string label;
    Kind kind = Kind::Plain;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    Ref<GameObject> target;
    Ref<Mover> partner;
    Ref<Transform> anchor;
    std::vector<Ref<GameObject>> stops;

    // Visits the fields in a fixed order under the names that become JSON keys. A field left out
    // here is neither written nor read, and renaming a key cuts it off from documents already
    // written.
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("label", label);
        v("kind", kind);
        v("direction", direction);
        v("target", target);
        v("partner", partner);
        v("anchor", anchor);
        v("stops", stops);
    }
};

// A behaviour without fields.
class Marker : public Behaviour {};

// A component that is not a behaviour: it has no enabled switch.
class Weight : public Component {
public:
    int grams = 0;

    template <class V>
    void Fields(V& v) {
        v("grams", grams);
    }
};

// Never registered, so templates cannot name it.
class Unlisted : public Behaviour {};

std::string TypeOf(const char* shortName) {
    return std::string("template_json_test::") + shortName;
}

GameObject* Child(const GameObject& parent, std::size_t index) {
    return parent.transform()->GetChild(index)->gameObject();
}

class TemplateJsonTest : public ::testing::Test {
protected:
    // A template names its component types, and the reader can create only registered ones, so
    // this has to happen before a test body reads anything. Unlisted is absent, which the
    // unknown-type case relies on.
    TemplateJsonTest() {
        RegisterComponent<Mover>();
        RegisterComponent<Marker>();
        RegisterComponent<Weight>();
    }

    // Level
    // ├─ Road (placed, scaled)
    // │  └─ Sign (inactive, Mover pointing back up and out of a Road-only template)
    // ├─ Baby
    // └─ Baby (Mover, Weight)
    void BuildLevel() {
        // The root is detached and owned by `level`; the raw pointers set below refer into its
        // tree and are valid only as long as it lives.
        level = GameObject::CreateDetached("Level");
        level->SetTag("Finish");
        level->SetLayer(3);
        road = GameObject::Create("Road", level->transform());
        road->transform()->SetLocalPosition({0.0f, 0.5f, 10.0f});
        road->transform()->SetLocalRotation(
            glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        road->transform()->SetLocalScale({2.0f, 1.0f, 2.0f});
        sign = GameObject::Create("Sign", road->transform());
        sign->SetActive(false);
        firstBaby = GameObject::Create("Baby", level->transform());
        secondBaby = GameObject::Create("Baby", level->transform());

        head = level->AddComponent<Mover>();
        head->speed = 2.5f;
        head->label = "lead";
        head->kind = Kind::Spiky;
        head->direction = {1.0f, 0.0f, 0.0f};
        head->SetEnabled(false);
        level->AddComponent<Marker>();
        tail = secondBaby->AddComponent<Mover>();
        secondBaby->AddComponent<Weight>()->grams = 3200;

        head->target = sign;
        head->partner = tail;
        head->anchor = level->transform();
        // Five cases in order: the first of two children with the same name, the second, an object
        // outside the tree, null, and the root itself.
        head->stops = {firstBaby, secondBaby, outside.get(), nullptr, level.get()};
        tail->target = outside.get();
        tail->partner = head;

        signMover = sign->AddComponent<Mover>();
        signMover->target = level.get();
        signMover->anchor = sign->transform();
    }

    // Declared first, so it is built before the objects below and destroyed after them.
    World world;
    std::unique_ptr<GameObject> outside = GameObject::CreateDetached("Outside");
    std::unique_ptr<GameObject> level;
    GameObject* road = nullptr;
    GameObject* sign = nullptr;
    GameObject* firstBaby = nullptr;
    GameObject* secondBaby = nullptr;
    Mover* head = nullptr;
    Mover* tail = nullptr;
    Mover* signMover = nullptr;
};

// Compares the exact text, so key order and number format count. Weight gets no "enabled" key
// because it is not a behaviour, and the transform has a key of its own instead of an entry among
// the components. The rotation is in x, y, z, w order: the identity ends in 1.0.
TEST_F(TemplateJsonTest, WritesAnObjectWithEveryKeyInOrder) {
    const auto crate = GameObject::CreateDetached("Crate");
    crate->AddComponent<Weight>()->grams = 5;
    EXPECT_EQ(DumpCompact(WriteTemplate(*crate)),
              R"({"name":"Crate","tag":"Untagged","layer":0,"active":true,)"
              R"("transform":{"localPosition":[0.0,0.0,0.0],"localRotation":[0.0,0.0,0.0,1.0],)"
              R"("localScale":[1.0,1.0,1.0]},)"
              R"("components":[{"type":"template_json_test::Weight","fields":{"grams":5}}],)"
              R"("children":[]})");
}

TEST_F(TemplateJsonTest, HandlesAreWrittenAsPathsFromTheRoot) {
    BuildLevel();
    const Json document = WriteTemplate(*level);
    const Json& fields = document["components"][0]["fields"];
    // Paths start below the root, whose own path is ".". An index in brackets counts siblings of
    // the same name from zero and is left out for the first, so the two babies are "Baby" and
    // "Baby[1]". Objects outside the tree become null.
    EXPECT_EQ(fields["target"], "Road/Sign");
    EXPECT_EQ(fields["partner"], "Baby[1]");
    EXPECT_EQ(fields["anchor"], ".");
    EXPECT_EQ(DumpCompact(fields["stops"]), R"(["Baby","Baby[1]",null,null,"."])");
    const Json& tailFields = document["children"][2]["components"][0]["fields"];
    EXPECT_TRUE(tailFields["target"].is_null());
    EXPECT_EQ(tailFields["partner"], ".");
}

TEST_F(TemplateJsonTest, HandlesOutsideAWrittenSubtreeAreNull) {
    BuildLevel();
    // With Road as the root, the path of Sign shortens from "Road/Sign" to "Sign", and its target,
    // the level above Road, can no longer be expressed as a path.
    const Json document = WriteTemplate(*road);
    const Json& fields = document["children"][0]["components"][0]["fields"];
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_EQ(fields["anchor"], "Sign");
}

TEST_F(TemplateJsonTest, ReadRebuildsTheTreeAndBindsHandlesInsideIt) {
    BuildLevel();
    const Json document = WriteTemplate(*level);
    std::unique_ptr<GameObject> read;
    ASSERT_TRUE(ReadTemplate(document, read).ok());
    ASSERT_NE(read, nullptr);
    // The result is a detached tree: it is in no scene and has no parent.
    EXPECT_EQ(read->scene(), nullptr);
    EXPECT_EQ(read->transform()->parent(), nullptr);

    EXPECT_EQ(read->name(), "Level");
    EXPECT_EQ(read->tag(), "Finish");
    EXPECT_EQ(read->layer(), 3);
    ASSERT_EQ(read->transform()->childCount(), 3u);
    GameObject& readRoad = *Child(*read, 0);
    GameObject& readSign = *Child(readRoad, 0);
    GameObject& readFirst = *Child(*read, 1);
    GameObject& readSecond = *Child(*read, 2);
    EXPECT_EQ(readRoad.name(), "Road");
    EXPECT_EQ(readSign.name(), "Sign");
    EXPECT_FALSE(readSign.activeSelf());
    EXPECT_TRUE(readRoad.activeSelf());
    EXPECT_EQ(readFirst.name(), "Baby");
    EXPECT_EQ(readSecond.name(), "Baby");
    // Compared for equality, not nearness: the floats must pass through the document unchanged.
    EXPECT_EQ(readRoad.transform()->localPosition(), road->transform()->localPosition());
    EXPECT_EQ(readRoad.transform()->localRotation(), road->transform()->localRotation());
    EXPECT_EQ(readRoad.transform()->localScale(), road->transform()->localScale());

    // Three with the transform, which components() counts although the document lists just Mover
    // and Marker.
    ASSERT_EQ(read->components().size(), 3u);
    auto* readHead = read->GetComponent<Mover>();
    ASSERT_NE(readHead, nullptr);
    EXPECT_NE(read->GetComponent<Marker>(), nullptr);
    EXPECT_FALSE(readHead->enabled());
    EXPECT_EQ(readHead->speed, 2.5f);
    EXPECT_EQ(readHead->label, "lead");
    EXPECT_EQ(readHead->kind, Kind::Spiky);
    EXPECT_EQ(readHead->direction, glm::vec3(1.0f, 0.0f, 0.0f));

    auto* readTail = readSecond.GetComponent<Mover>();
    ASSERT_NE(readTail, nullptr);
    EXPECT_TRUE(readTail->enabled());
    ASSERT_NE(readSecond.GetComponent<Weight>(), nullptr);
    EXPECT_EQ(readSecond.GetComponent<Weight>()->grams, 3200);

    // Handles must lead to objects of the new tree and not to those in `level`, hence the
    // comparison of addresses. The outside object and the null in `stops` both come back as empty
    // handles, since both were written as null.
    EXPECT_EQ(readHead->target.get(), &readSign);
    EXPECT_EQ(readHead->partner.get(), readTail);
    EXPECT_EQ(readHead->anchor.get(), read->transform());
    EXPECT_THAT(readHead->stops,
                ElementsAre(Ref<GameObject>(&readFirst), Ref<GameObject>(&readSecond),
                            Ref<GameObject>(), Ref<GameObject>(), Ref<GameObject>(read.get())));
    EXPECT_FALSE(readTail->target);
    EXPECT_EQ(readTail->partner.get(), readHead);
    EXPECT_EQ(readSign.GetComponent<Mover>()->target.get(), read.get());

    // Writing the copy again must give the same text, which also covers what was not compared
    // above, such as the anchor of Sign's Mover.
    EXPECT_EQ(DumpCompact(WriteTemplate(*read)), DumpCompact(document));
}

TEST_F(TemplateJsonTest, MissingKeysOtherThanTheNameKeepDefaults) {
    std::unique_ptr<GameObject> read;
    // The component entry has neither "enabled" nor "fields": the mover counts as enabled and
    // keeps its initial values.
    ASSERT_TRUE(ReadTemplate(Json::parse(R"({"name":"Bare","components":[)"
                                         R"({"type":"template_json_test::Mover"}]})"),
                             read)
                    .ok());
    EXPECT_EQ(read->name(), "Bare");
    EXPECT_EQ(read->tag(), GameObject::kUntagged);
    EXPECT_EQ(read->layer(), 0);
    EXPECT_TRUE(read->activeSelf());
    EXPECT_EQ(read->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(read->transform()->childCount(), 0u);
    const auto* mover = read->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(mover->speed, 1.0f);
    EXPECT_EQ(mover->direction, glm::vec3(0.0f, 0.0f, 1.0f));
}

// A document of the wrong shape fails with a message naming the place, and the output is
// left alone.
TEST_F(TemplateJsonTest, WrongShapesFailWithTheirPlace) {
    struct Case {
        const char* json;
        // Parts expected in the message. "R:" and "R/A/B:" are the path of the object at fault,
        // its names joined by slashes; a child that is a bare number has no name, so only "R/" is
        // looked for.
        std::vector<const char*> inMessage;
    };
    const Case cases[] = {
        {R"([])", {"JSON object"}},
        {R"("Level")", {"JSON object"}},
        {R"({"name":5})", {"\"name\""}},
        {R"({"name":"R","tag":null})", {"R:", "\"tag\""}},
        {R"({"name":"R","layer":"3"})", {"R:", "\"layer\""}},
        {R"({"name":"R","layer":1.5})", {"R:", "\"layer\""}},
        {R"({"name":"R","active":1})", {"R:", "\"active\""}},
        {R"({"name":"R","children":{}})", {"R:", "\"children\""}},
        {R"({"name":"R","children":[7]})", {"R/", "JSON object"}},
        {R"({"name":"R","children":[{"name":"A","children":[{"name":"B","active":"no"}]}]})",
         {"R/A/B:", "\"active\""}},
        {R"({"name":"R","components":{"type":"template_json_test::Marker"}})",
         {"R:", "\"components\""}},
        {R"({"name":"R","components":["template_json_test::Marker"]})", {"R:", "\"type\""}},
        {R"({"name":"R","components":[{"enabled":true}]})", {"R:", "\"type\""}},
        {R"({"name":"R","components":[{"type":3}]})", {"R:", "\"type\""}},
        {R"({"name":"R","components":[{"type":"Rocket"}]})", {"R:", "unknown", "'Rocket'"}},
        {R"({"name":"R","children":[{"name":"Pad","components":[)"
         R"({"type":"template_json_test::Marker"},{"type":"template_json_test::Unlisted"}]}]})",
         {"R/Pad:", "'template_json_test::Unlisted'"}},
    };
    for (const Case& c : cases) {
        auto before = GameObject::CreateDetached("Before");
        // Keeps the address, because ownership moves to `out`; the last check then shows that a
        // failed read left the old object in place. That holds even in the last case, where a
        // valid Marker entry precedes the unknown type.
        GameObject* const previous = before.get();
        std::unique_ptr<GameObject> out = std::move(before);
        const Status status = ReadTemplate(Json::parse(c.json), out);
        EXPECT_FALSE(status.ok()) << c.json;
        for (const char* part : c.inMessage) {
            EXPECT_THAT(status.message(), HasSubstr(part)) << c.json;
        }
        EXPECT_EQ(out.get(), previous) << c.json;
    }
}

TEST_F(TemplateJsonTest, FieldsOfTheWrongTypeKeepTheirDefaultsAndAreLogged) {
    LogCapture log;
    std::unique_ptr<GameObject> read;
    // The structure is sound, so the read succeeds; only values are wrong: a string for a vector
    // or a number, two numbers where three are needed, a number for a handle, and a list where
    // Weight's fields belong. "Nobody" has the right type but names no object.
    ASSERT_TRUE(ReadTemplate(Json::parse(R"({"name":"R",
        "transform":{"localPosition":"up","localScale":[2,3,4]},
        "components":[
          {"type":"template_json_test::Mover","enabled":false,
           "fields":{"speed":"fast","label":"kept","direction":[1,2],"target":5,
                     "partner":"Nobody"}},
          {"type":"template_json_test::Weight","fields":[1]}]})"),
                             read)
                    .ok());

    EXPECT_EQ(read->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(read->transform()->localScale(), glm::vec3(2.0f, 3.0f, 4.0f));
    const auto* mover = read->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->speed, 1.0f);
    EXPECT_EQ(mover->label, "kept");
    EXPECT_EQ(mover->direction, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(mover->target);
    EXPECT_FALSE(mover->partner);
    ASSERT_NE(read->GetComponent<Weight>(), nullptr);
    EXPECT_EQ(read->GetComponent<Weight>()->grams, 0);

    // The warning for Weight is looked up by type name, since its whole "fields" value is wrong
    // and not one key.
    const std::vector<std::string> warnings = log.Warnings();
    for (const char* expected : {"'localPosition'", "'speed'", "'direction'", "'target'",
                                 "template_json_test::Weight", "'Nobody'"}) {
        EXPECT_THAT(warnings, Contains(HasSubstr(expected))) << expected;
    }
    EXPECT_THAT(warnings, Not(Contains(HasSubstr("'label'"))));
    EXPECT_THAT(warnings, Not(Contains(HasSubstr("'localScale'"))));
}

TEST_F(TemplateJsonTest, DuplicateNamesAreToldApartByTheirIndex) {
    LogCapture log;
    std::unique_ptr<GameObject> read;
    // The babies are children 0, 2 and 3, but the index counts only equal names, so they are Baby,
    // Baby[1] and Baby[2]. Three entries lead nowhere: index 3 is past the last baby, x is not a
    // number, and Other has no child Hat.
    ASSERT_TRUE(ReadTemplate(Json::parse(R"({"name":"Chain","children":[
        {"name":"Baby"},{"name":"Other"},{"name":"Baby"},{"name":"Baby",
          "children":[{"name":"Hat"}]}],
        "components":[{"type":"template_json_test::Mover",
          "fields":{"stops":["Baby","Baby[1]","Baby[2]/Hat","Baby[3]","Baby[x]","Other/Hat"]}}]})"),
                             read)
                    .ok());
    const auto* mover = read->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    GameObject* lastBaby = Child(*read, 3);
    EXPECT_THAT(mover->stops,
                ElementsAre(Ref<GameObject>(Child(*read, 0)), Ref<GameObject>(Child(*read, 2)),
                            Ref<GameObject>(Child(*lastBaby, 0)), Ref<GameObject>(),
                            Ref<GameObject>(), Ref<GameObject>()));
    // Entries that could not be bound stay in the list as empty handles, so it keeps its length of
    // six and the good entries keep their positions.
    EXPECT_EQ(DumpCompact(WriteTemplate(*read)["components"][0]["fields"]["stops"]),
              R"(["Baby","Baby[1]","Baby[2]/Hat",null,null,null])");
    // Exactly three warnings are expected, in the order of the list.
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("'Baby[3]'"), HasSubstr("'Baby[x]'"),
                                            HasSubstr("'Other/Hat'")));
}

// The handle read before the bad element was deferred into the list the reader discards;
// binding it later must not write into that list.
TEST_F(TemplateJsonTest, AListOfHandlesWithABadElementIsKeptAsItWas) {
    LogCapture log;
    std::unique_ptr<GameObject> read;
    // "A" names a real child, so 5 alone spoils the list; the field is refused as a whole and
    // keeps its empty default.
    ASSERT_TRUE(ReadTemplate(Json::parse(R"({"name":"R","children":[{"name":"A"}],
        "components":[{"type":"template_json_test::Mover","fields":{"stops":["A",5]}}]})"),
                             read)
                    .ok());
    const auto* mover = read->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_THAT(mover->stops, IsEmpty());
    EXPECT_THAT(log.Warnings(), Contains(HasSubstr("'stops'")));
}

}  // namespace engine::template_json_test
