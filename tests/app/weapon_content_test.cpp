// The shipped weapon content agrees with the rules the code fixes per weapon index: the
// catalogue's five lists line up, each pick-up carries its own weapon number, the throwables
// are the thrown kinds, every shot flies and leaves an effect, every ammunition box belongs to
// its weapon and drops back as itself from the backpack, and the avatar starts bare-handed
// with a backpack whose slots read "Empty"; every weapon's name fits the weapon panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "items/Inventory.hpp"
#include "items/InventoryAmmoContainer.hpp"
#include "items/inventory_slot.hpp"
#include "platform/anim/anim_library.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/widget.hpp"
#include "props/destroy.hpp"
#include "props/destroy_afterTime.hpp"
#include "weapons/Ammo_container.hpp"
#include "weapons/ammo_object.hpp"
#include "weapons/clear_actualGun.hpp"
#include "weapons/gun_object.hpp"
#include "weapons/guns.hpp"
#include "weapons/shot_dir.hpp"
#include "weapons/shot_explode.hpp"
#include "weapons/thrown_gun_spawn.hpp"

namespace {

constexpr int kWeapons = 12;
bool throwable(int index) { return index >= 4 && index <= 6; }

class WeaponContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gc::install_input(world, {});
    gc::install_physics(world);
    avatar = world.instantiate("player", {0, 0, 0});
    ASSERT_NE(avatar, nullptr);
    gc::GameObject* manager = avatar->find_child("Weapons");
    ASSERT_NE(manager, nullptr);
    weapons = manager->get_component<guns>();
    ASSERT_NE(weapons, nullptr);
  }
  gc::GameObject* spawn(const gc::TemplateRef& t) {
    EXPECT_TRUE(t) << t.name;
    return t ? world.instantiate(t, {20, 20, 0}) : nullptr;
  }
  gc::World world;
  gc::GameObject* avatar = nullptr;
  guns* weapons = nullptr;
};

TEST_F(WeaponContentTest, TheCatalogueFollowsThePerIndexRules) {
  ASSERT_EQ(weapons->catalogue_size(), kWeapons);
  ASSERT_EQ(weapons->guns_template.size(), size_t(kWeapons));
  ASSERT_EQ(weapons->shot_template.size(), size_t(kWeapons));
  ASSERT_EQ(weapons->guns_damage.size(), size_t(kWeapons));
  ASSERT_EQ(weapons->reload_time.size(), size_t(kWeapons));
  EXPECT_EQ(weapons->prev_gun, 0) << "the avatar starts bare-handed";
  EXPECT_EQ(weapons->actual_gun, -1);
  EXPECT_TRUE(weapons->hand && weapons->gun_sprite && weapons->gun_firepoint && weapons->Player);
  EXPECT_TRUE(weapons->ammo_slider && weapons->ammo_text && weapons->item_text && weapons->item_image);
  ASSERT_TRUE(weapons->actual_gun_ui);
  EXPECT_EQ(weapons->actual_gun_ui->item_name.get(), weapons->item_text.get());
  EXPECT_EQ(weapons->actual_gun_ui->ammo_info.get(), weapons->ammo_text.get());
  ASSERT_EQ(weapons->shoot_particle.size(), 2u);

  const std::set<std::string> thrown_tags{"shuriken", "tomahawk", "flegma"};
  for (int i = 0; i < kWeapons; ++i) {
    SCOPED_TRACE("weapon index " + std::to_string(i));
    EXPECT_TRUE(weapons->guns_sprites[i]);
    EXPECT_GT(weapons->guns_damage[i], 0);
    EXPECT_GT(weapons->reload_time[i], 0);

    gc::GameObject* pick = spawn(weapons->guns_template[i]);
    ASSERT_NE(pick, nullptr);
    auto* g = pick->get_component<gun_object>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->number_of_gun, i + 1);
    EXPECT_FALSE(g->item_name.empty());
    EXPECT_TRUE(g->ammo > 0 && g->ammo <= g->magazine) << "a fresh pick-up holds a loaded magazine";
    // A thrown weapon lands mirrored by turning the pick-up's first child back: the prompt.
    ASSERT_TRUE(g->sprite && g->text);
    EXPECT_EQ(pick->children().front(), g->sprite.get());

    // Every part of a shot that flies carries a shot_dir; the shotgun's copy holds several.
    gc::GameObject* shot = spawn(weapons->shot_template[i]);
    ASSERT_NE(shot, nullptr);
    std::vector<shot_dir*> parts = shot->get_components_in_children<shot_dir>();
    EXPECT_EQ(parts.size(), i == 2 ? 5u : 1u);
    for (shot_dir* s : parts) {
      EXPECT_GT(s->moveSpeed, 0);
      EXPECT_FALSE(s->enemyOrBoss);
      EXPECT_TRUE(s->shot_explode);
      EXPECT_TRUE(s->shot_particle && s->shot_light);
      const std::string& tag = s->game_object().tag();
      if (throwable(i))
        EXPECT_EQ(thrown_tags.count(tag), 1u) << tag;
      else
        EXPECT_EQ(tag, "bullet");
    }
    EXPECT_EQ(shot->get_component<thrown_gun_spawn>() != nullptr, throwable(i));
  }
}

TEST_F(WeaponContentTest, EveryShotLeavesAnEffectThatCanRemoveItself) {
  std::set<std::string> seen;
  for (const gc::TemplateRef& t : weapons->shot_template) {
    gc::GameObject* shot = spawn(t);
    ASSERT_NE(shot, nullptr);
    for (shot_dir* s : shot->get_components_in_children<shot_dir>()) {
      if (!seen.insert(s->shot_explode.name).second) continue;
      gc::GameObject* effect = spawn(s->shot_explode);
      ASSERT_NE(effect, nullptr);
      // The burst removes its own object once its emitter is done; a mark it leaves on the
      // floor (the effect's root, when the burst is a child) goes by a lifetime or by the end
      // of its fading animation.
      auto* burst = effect->get_component_in_children<shot_explode>();
      ASSERT_TRUE(burst) << s->shot_explode.name;
      EXPECT_TRUE(burst->get_component<gc::ParticleEmitter>()) << s->shot_explode.name;
      if (&burst->game_object() != effect) {
        EXPECT_TRUE(effect->get_component<destroy_afterTime>() ||
                    (effect->get_component<destroy>() && effect->get_component<gc::Animator>()))
            << s->shot_explode.name;
      }
    }
  }
  EXPECT_GE(seen.size(), 5u) << "the kinds of shot leave different effects";
}

TEST_F(WeaponContentTest, EveryImpactIsGoneWithinSevenSeconds) {
  gc::install_animation(world);
  std::vector<gc::Ref<gc::GameObject>> effects;
  std::set<std::string> seen;
  for (const gc::TemplateRef& t : weapons->shot_template)
    for (shot_dir* s : spawn(t)->get_components_in_children<shot_dir>())
      if (seen.insert(s->shot_explode.name).second) effects.push_back(spawn(s->shot_explode));
  world.run_frames(60);
  int lingering = 0;  // the marks on the floor outlive their burst
  for (const gc::Ref<gc::GameObject>& e : effects) lingering += e && !e->destroy_pending();
  EXPECT_GE(lingering, 2) << "the scorch and the splat";
  world.run_frames(6 * 60);
  for (const gc::Ref<gc::GameObject>& e : effects) EXPECT_TRUE(!e || e->destroy_pending()) << e->name();
}

TEST_F(WeaponContentTest, AmmunitionBelongsToItsWeaponAndDropsBackAsItself) {
  // The enemies' ammunition list of the first scene, built on its own (the whole scene would
  // start a run).
  const gc::Blueprint& boot = world.assets().scene("Boot");
  gc::Blueprint only;
  for (const gc::BlueprintNode& node : boot.roots)
    if (node.name == "EnemyAmmo") only.roots.push_back(node);
  ASSERT_EQ(only.roots.size(), 1u);
  gc::GameObject* list = world.instantiate(only, {});
  ASSERT_NE(list, nullptr);
  auto* container = list->get_component<Ammo_container>();
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->ammo.size(), size_t(kWeapons));
  for (int i = 0; i < kWeapons; ++i) {
    SCOPED_TRACE("ammunition " + std::to_string(i));
    gc::GameObject* box = spawn(container->ammo[i]);
    ASSERT_NE(box, nullptr);
    auto* a = box->get_component<ammo_object>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ammo_type, i);
    EXPECT_GT(a->ammo_amount, 0);
    gc::GameObject* entry = spawn(a->backpack_template);
    ASSERT_NE(entry, nullptr);
    auto* held = entry->get_component<InventoryAmmoContainer>();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->ammo_type, i);
    EXPECT_EQ(held->world_template.name, container->ammo[i].name);
    EXPECT_TRUE(held->world_template) << "the entry can put its box back into the world";
    EXPECT_NE(entry->get_component<gc::Image>(), nullptr);
  }
}

TEST_F(WeaponContentTest, TheBackpackSlotsAreWiredAndEmpty) {
  auto* backpack = avatar->get_component<Inventory>();
  ASSERT_NE(backpack, nullptr);
  ASSERT_FALSE(backpack->slot_objects.empty());
  EXPECT_EQ(backpack->canvas_slots.size(), backpack->slot_objects.size());
  for (size_t i = 0; i < backpack->slot_objects.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    gc::GameObject* slot = backpack->slot_objects[i].get();
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->get_component<inventory_slot>(), nullptr);
    auto* label = slot->get_component_in_children<gc::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Empty");
    // The slot lives under the avatar, so it survives scene loads with it.
    const gc::GameObject* top = slot;
    while (top->parent()) top = top->parent();
    EXPECT_EQ(top, avatar);
  }
}

// A shot switches the muzzle lights on and the next shot switches them off before it turns
// them on again; between shots each goes out by itself after a short flash. The flash loops
// while the light is on, so a light switched on late in the loop lights up a frame later.
TEST_F(WeaponContentTest, MuzzleLightsFlashOnceEachTimeTheyAreSwitchedOn) {
  for (gc::GameObject* light :
       {weapons->shoot_light.get(), weapons->shoot_light_flash_small.get(), weapons->shoot_light_flash_large.get()}) {
    ASSERT_NE(light, nullptr);
    SCOPED_TRACE(light->name());
    EXPECT_FALSE(light->active_self()) << "dark until the first shot";
    for (int shot = 0; shot < 3; ++shot) {
      light->set_active(false);
      light->set_active(true);
      float brightest = 0;
      for (int frame = 0; frame < 2; ++frame) {
        world.step_frame();
        brightest = std::max(brightest, light->get_component<gc::SpriteRenderer>()->color.a);
      }
      EXPECT_GT(brightest, 0.5f) << "shot " << shot;
      world.run_frames(10);
      EXPECT_FALSE(light->active_self()) << "shot " << shot;
    }
  }
}

// Shooting is refused while the pointer is over the interface: the weapon panel only shows
// things, so aiming across it must still fire.
TEST_F(WeaponContentTest, TheWeaponPanelDoesNotTakeThePointer) {
  gc::GameObject* panel = &weapons->actual_gun_ui->game_object();
  for (gc::Widget* w : panel->get_components_in_children<gc::Widget>(true))
    EXPECT_FALSE(w->takes_pointer()) << w->game_object().name();
}

// The armory, where the art is looked over, is reached from no other scene, so the start-up
// check does not read it.
TEST_F(WeaponContentTest, TheArmoryLoads) { EXPECT_NO_THROW(world.load_scene_now("armory")); }

// The longest weapon name and a three-figure reserve fit the panel's labels, in the system's
// bitmap faces and in the built-in pixel font.
TEST_F(WeaponContentTest, EveryWeaponNameFitsThePanel) {
  std::string longest;
  for (const gc::TemplateRef& t : weapons->guns_template) {
    gc::GameObject* pick = spawn(t);
    ASSERT_NE(pick, nullptr);
    const std::string& name = pick->get_component<gun_object>()->item_name;
    if (name.size() > longest.size()) longest = name;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  const std::pair<gc::Text*, std::string> cases[] = {{weapons->item_text.get(), longest},
                                                     {weapons->ammo_text.get(), "40/120"}};
  for (const bool system : {true, false}) {
    gc::TextRenderer text(renderer, system ? gc::TextRenderer::find_fonts() : std::vector<gc::FontFace>{});
    for (const auto& [label, widest] : cases) {
      auto* rect = label->get_component<gc::UiRect>();
      ASSERT_NE(rect, nullptr);
      EXPECT_LE(text.render(widest, label->font_size).width, rect->size.x) << widest;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
