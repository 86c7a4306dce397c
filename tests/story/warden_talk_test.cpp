// The game itself, headless on seed 7 from chapter 1's gate, on one keyboard script through
// the start room: the avatar takes the old key, walks to the warden, who sees the key, and
// talks through the warden's answer with Space. Mid-sentence the box is open, the avatar and
// the weapons stand still and continue is locked; at the end the box is closed, both are free
// again, the key is gone from the backpack and the warden's shield potion lies at the
// avatar's feet.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "../support/level_run.hpp"

namespace {

using nlohmann::json;

// Frames of the script, counted from the level's load as the run counts them.
constexpr int kMidSentence = 640 - test_support::kGateFrames;
constexpr int kAfterTalk = 900 - test_support::kGateFrames;

struct Dump {
  json dump;
  // The fields of the first component of `type` on an object whose path ends with `path`.
  const json& fields(const std::string& path, const std::string& type) const {
    for (const json& o : dump["objects"]) {
      const std::string p = o["path"];
      if (!p.ends_with(path)) continue;
      for (const json& c : o["components"])
        if (c["type"] == type) return c["fields"];
    }
    static const json none;
    ADD_FAILURE() << "no " << type << " on " << path;
    return none;
  }
  const json& object(const std::string& path) const {
    for (const json& o : dump["objects"])
      if (o["path"] == path) return o;
    static const json none;
    ADD_FAILURE() << "no " << path;
    return none;
  }
  // The positions of the world items of this name.
  std::vector<json> on_floor(const std::string& item_name) const {
    std::vector<json> at;
    for (const json& o : dump["objects"])
      for (const json& c : o["components"])
        if (c["type"] == "inventory_object" && c["fields"]["item_name"] == item_name) at.push_back(o["position"]);
    return at;
  }
};

json run_to(int frames) { return test_support::level_run_dump("warden_talk", "story/scripts/warden_talk.txt", frames); }

TEST(WardenTalkTest, TheAvatarBringsTheKeyAndTalksTheWardenThroughToItsGift) {
  {
    SCOPED_TRACE("mid-sentence");
    Dump s{run_to(kMidSentence)};
    const json& box = s.fields("Interface/DialogueBox", "DialogueManager");
    EXPECT_EQ(box["isOpen"], true);
    EXPECT_EQ(box["isTyping"], true);
    EXPECT_EQ(box["currDialogue"], 1);  // the answer to the brought key
    EXPECT_EQ(s.fields("Interface/DialogueBox/Box/Name", "Text")["text"], "Warden Hale");
    const std::string typed = s.fields("Interface/DialogueBox/Box/Text", "Text")["text"];
    EXPECT_FALSE(typed.empty());
    EXPECT_TRUE(std::string("My key! You have sharp eyes.").starts_with(typed)) << typed;
    EXPECT_LT(typed.size(), 28u);
    EXPECT_EQ(s.fields("Interface/DialogueBox/Box/Continue", "Button")["interactable"], false);
    EXPECT_EQ(s.fields("Player", "player")["isPaused"], true);
    EXPECT_EQ(s.fields("Weapons", "guns")["isPaused"], true);
    EXPECT_EQ(s.fields("Player", "Inventory")["isFull"], json::array({false}));  // the key was handed over
  }
  {
    SCOPED_TRACE("after the talk");
    Dump s{run_to(kAfterTalk)};
    EXPECT_EQ(s.fields("Interface/DialogueBox", "DialogueManager")["isOpen"], false);
    EXPECT_EQ(s.fields("Player", "player")["isPaused"], false);
    EXPECT_EQ(s.fields("Weapons", "guns")["isPaused"], false);
    EXPECT_EQ(s.fields("WardenSpot/Warden Hale", "DialogueTrigger")["canTalk"], false);
    EXPECT_TRUE(s.on_floor("Old key").empty());
    const std::vector<json> gifts = s.on_floor("Shield potion");
    ASSERT_EQ(gifts.size(), 1u);
    const json& avatar = s.object("Player")["position"];
    EXPECT_LT(std::hypot(gifts[0][0].get<double>() - avatar[0].get<double>(),
                         gifts[0][1].get<double>() - avatar[1].get<double>()),
              0.01);
  }
}

}  // namespace
