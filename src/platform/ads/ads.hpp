#pragma once
// Rewarded-video advertising: the operations a mobile advertising SDK offers, behind one
// interface. The provider shipped is local (LocalRewardedVideo): it "loads" after a short
// delay and shows a full-screen countdown before it grants the reward. A network provider can
// replace it through Ads::set_rewarded_video without touching game code.
//
//   gc::Ads& ads = gc::ads(world());
//   ads.initialize([] {});
//   gc::RewardedVideo& video = ads.rewarded_video();
//   if (!video.is_loaded()) video.load(gc::AdRequestBuilder().build(), gc::ad_unit_id(world()));
//   else { video.on_rewarded([](const gc::AdReward&) { ... }); video.show(); }
//
// The ad unit identifier is configuration: the settings string "ads_unit_id" (see
// ad_unit_id()); nothing in code names a real unit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gc {

class World;

// An ad request with default settings unless the builder says otherwise.
struct AdRequest {
  std::vector<std::string> keywords;
  bool test_device = false;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& add_keyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
  }
  AdRequestBuilder& test_device(bool on) {
    request_.test_device = on;
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

using RewardedListener = std::function<void(const AdReward&)>;

// One rewarded-video slot. load() fetches a video for an ad unit; show() plays the loaded one;
// when the viewer has watched it, every "rewarded" listener is called once.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void load(const AdRequest& request, const std::string& ad_unit_id) = 0;
  virtual bool is_loaded() const = 0;
  virtual bool is_loading() const = 0;
  virtual bool is_showing() const = 0;
  // Plays the loaded video; without one, logs a warning and does nothing.
  virtual void show() = 0;

  // The "rewarded" event. Each call adds one more listener (the same function twice is called
  // twice); the returned id removes it again.
  int on_rewarded(RewardedListener listener);
  void remove_rewarded(int id);
  size_t rewarded_listener_count() const { return listeners_.size(); }

 protected:
  // Calls every listener once; listeners added meanwhile wait for the next reward.
  void fire_rewarded(const AdReward& reward);

 private:
  std::vector<std::pair<int, RewardedListener>> listeners_;
  int next_id_ = 1;
};

// The advertising service of a world: world.service<gc::Ads>(), best reached through ads().
class Ads {
 public:
  Ads();
  ~Ads();
  // Starts the SDK; `done` runs once it is ready (at once for the local provider).
  void initialize(std::function<void()> done = {});
  bool initialized() const { return initialized_; }
  RewardedVideo& rewarded_video() { return *video_; }
  void set_rewarded_video(std::unique_ptr<RewardedVideo> video) { video_ = std::move(video); }

 private:
  friend Ads& ads(World& world);
  void bind(World& world);
  World* world_ = nullptr;
  bool initialized_ = false;
  std::unique_ptr<RewardedVideo> video_;
};

// The world's advertising service, with the local provider unless another was set.
Ads& ads(World& world);

// The settings key of the rewarded-video ad unit identifier, and what it reads without one.
constexpr const char* kAdUnitIdKey = "ads_unit_id";
constexpr const char* kAdUnitIdPlaceholder = "local-rewarded-video";
// The identifier from the settings store.
std::string ad_unit_id(World& world);

}  // namespace gc
