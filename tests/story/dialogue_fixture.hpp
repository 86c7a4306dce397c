#pragma once
// A headless world for the dialogue box and its characters, made in code: an avatar and a
// weapon manager with their hooks off (the tests read and set their flags), the box with a
// portrait, a name, a text and a continue button, and a sound registry holding every voice,
// so that the tests can tell which voice a sentence played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/temp_folder.hpp"
#include "audio/AudioManager.hpp"
#include "common/sounds.hpp"
#include "common/tags.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/settings_store.hpp"
#include "player/player.hpp"
#include "story/DialogueManager.hpp"
#include "story/DialogueTrigger.hpp"
#include "weapons/guns.hpp"

namespace story_test {

class DialogueFixture : public ::testing::Test {
 public:
  DialogueFixture() {
    world.assets().set_roots({GATECRAWL_TEST_DIR "/story/fixtures", gc::AssetStore::default_root()});
    gc::install_settings(world, data.path());
    gc::install_input(world, {});
    gc::install_physics(world);
    gc::install_audio(world, true);

    avatar = world.create_object("Player");
    avatar->set_tag(tags::Player);
    avatar_record = avatar->add_component<player>();
    avatar_record->set_enabled(false);
    gc::GameObject* weapons_object = world.create_object("GunManager");
    weapons_object->set_tag(tags::gun_manager);
    weapons = weapons_object->add_component<guns>();
    weapons->set_enabled(false);

    gc::GameObject* registry = world.create_object("SoundRegistry");
    voices = registry->add_component<AudioManager>();
    for (std::string_view name : sounds::all) {
      Sound voice;
      voice.name = std::string(name);
      voices->sounds.push_back(voice);
    }

    gc::GameObject* box_object = world.create_object("DialogueBox");
    box = box_object->add_component<DialogueManager>();
    box->speaker = world.create_object("Portrait", box_object)->add_component<gc::Image>();
    box->dialogue_name = world.create_object("Name", box_object)->add_component<gc::Text>();
    box->dialogue_text = world.create_object("Text", box_object)->add_component<gc::Text>();
    box->continue_btn = world.create_object("Continue", box_object)->add_component<gc::Button>();
    box->continue_btn->add_listener([this] { box->DisplayNextSentence(); });
    box->empty = gc::find_sprite(kBlank);
    box->speaker->sprite = box->empty;
    frame();
  }

  static constexpr const char* kBlank = "ui/button:0";
  static constexpr const char* kPortraitA = "player/idle:0";
  static constexpr const char* kPortraitB = "items/health_potion";

  Dialogue dialogue(std::vector<std::string> sentences) const {
    return Dialogue{"Ann", "Bob", gc::find_sprite(kPortraitA), gc::find_sprite(kPortraitB), std::move(sentences)};
  }

  void frame() { world.step_frame(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs frames until the sentence is typed out (at most `limit`); false if it never is.
  bool type_out(int limit = 400) {
    for (int i = 0; i < limit && box->isTyping; ++i) frame();
    return !box->isTyping;
  }
  void press_continue() { box->continue_btn->click(); }
  bool continue_open() const { return box->continue_btn->interactable; }
  std::string shown_text() const { return box->dialogue_text->text; }
  std::string shown_name() const { return box->dialogue_name->text; }
  gc::SpriteRef shown_portrait() const { return box->speaker->sprite; }

  // The name of the registry entry that played last, "" if none has played.
  std::string last_voice() const {
    gc::GameObject* played = voices->g.get();
    auto* channel = played ? played->get_component<gc::AudioSource>() : nullptr;
    for (const Sound& s : voices->sounds)
      if (channel && s.source.get() == channel) return s.name;
    return "";
  }

  gc::TemplateRef gift_template() {
    return gc::TemplateRef{"test_gift", &world.assets().template_blueprint("test_gift")};
  }
  std::vector<gc::GameObject*> live_named(const std::string& name) const {
    std::vector<gc::GameObject*> out;
    for (gc::GameObject* o : world.objects())
      if (o->name() == name && !o->destroy_pending()) out.push_back(o);
    return out;
  }

  test_support::TempFolder data{"gatecrawl_story"};  // outlives the world and its store
  gc::World world;
  gc::GameObject* avatar = nullptr;
  player* avatar_record = nullptr;
  guns* weapons = nullptr;
  AudioManager* voices = nullptr;
  DialogueManager* box = nullptr;
};

}  // namespace story_test
