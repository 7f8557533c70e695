/*
 * Runs an ad service on the local machine: loads are answered after a set delay, an ad is an
 * overlay with a countdown, and consent is kept in a small JSON file. Calls from the game mostly
 * set flags in per-placement slots or queue events. Tick then moves things on in a fixed order:
 * the playing ad, new requests, due answers, timers, and last the events for subscribers. A
 * placement must be loaded before it can be shown, and while ad_ is set an ad is on screen with
 * game time and sound held. DesktopAdSystem installs the service and ticks it.
 */
#include "platform/services/desktop_ad_service.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/core/file_write.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"

namespace sd {

namespace {

// Handler slots, in the order of the handler tables.
enum RewardedEvent { kRLoaded, kRLoadFailed, kRStarted, kREnded, kRPlayFailed, kRClicked, kRRewarded, kRClosed };
// Each value is an index into the matching Pick table and name array below, so an event added here
// must take the same place in both.
enum InterstitialEvent {
  kILoaded,
  kILoadFailed,
  kIShown,
  kIClicked,
  kIClosed,
  kIShowFailed,
  kIStarted,
  kIEnded,
  kIPlayFailed
};

// The same moment has a different slot number in each kind's table.
int EventOf(bool rewarded, RewardedEvent r, InterstitialEvent i) {
  return rewarded ? static_cast<int>(r) : static_cast<int>(i);
}

// The table holds addresses, so no handler is copied, and the returned reference is good only as
// long as h is. The type must be a RewardedEvent value, 0 to 7.
const AdHandler& Pick(const RewardedAdHandlers& h, int type) {
  const AdHandler* table[] = {&h.loaded,          &h.loadFailed, &h.videoStarted, &h.videoEnded,
                              &h.videoPlayFailed, &h.clicked,    &h.rewarded,     &h.closed};
  return *table[type];
}
const AdHandler& Pick(const InterstitialAdHandlers& h, int type) {
  const AdHandler* table[] = {&h.loaded,     &h.loadFailed,   &h.shown,      &h.clicked,        &h.closed,
                              &h.showFailed, &h.videoStarted, &h.videoEnded, &h.videoPlayFailed};
  return *table[type];
}

const char* kRewardedNames[] = {"loaded",  "load_failed", "video_started", "video_ended", "video_play_failed",
                                "clicked", "rewarded",    "closed"};
const char* kInterstitialNames[] = {"loaded",      "load_failed",   "shown",       "clicked",          "closed",
                                    "show_failed", "video_started", "video_ended", "video_play_failed"};

constexpr const char* kConsentFile = kConsentFileName;
constexpr const char* kCreative = "COMET COLA";

// Accepts one lowercase letter followed by exactly hexDigits lowercase hex digits: with hexDigits
// 3, "a12f" passes while "A12f", "a12" and "a12g" fail. The size test comes first, so v[0] exists
// when it is read.
bool AccountForm(const std::string& v, size_t hexDigits) {
  if (v.size() != hexDigits + 1 || v[0] < 'a' || v[0] > 'z') return false;
  for (size_t i = 1; i < v.size(); ++i)
    if (!((v[i] >= '0' && v[i] <= '9') || (v[i] >= 'a' && v[i] <= 'f'))) return false;
  return true;
}

}  // namespace

// Each test is written as "not in range" so that NaN, which fails every such comparison, is
// refused too. A length of 0 is refused because PlayStep divides by it.
Status ValidateAdSettings(const DesktopAdSettings& s) {
  if (!(s.latency >= 0 && s.latency <= 600)) return Status::Fail("ad latency must be 0 to 600 seconds");
  if (!(s.fillRate >= 0 && s.fillRate <= 1)) return Status::Fail("ad fill rate must be 0 to 1");
  if (!(s.adLength > 0 && s.adLength <= 600))
    return Status::Fail("ad length must be more than 0 and at most 600 seconds");
  return {};
}

// The generator is seeded from settings_ because the parameter has been moved from by then, which
// needs settings_ to be declared before rng_. An earlier consent answer is read back here; with no
// stateDir, consent lasts only as long as this object.
DesktopAdService::DesktopAdService(DesktopAdSettings settings) : settings_(std::move(settings)), rng_(settings_.seed) {
  events_.reserve(16);
  if (settings_.stateDir.empty()) return;
  std::string path = (std::filesystem::path(settings_.stateDir) / kConsentFile).string();
  constexpr size_t kMaxBytes = 4096;  // a consent record is one small object
  TextFile file = ReadTextFile(path, kMaxBytes);
  if (file.missing) return;
  JsonParse parsed = file.ok() ? ParseJsonText(file.text, path) : JsonParse{};
  const nlohmann::json& j = parsed.value;
  // -1 matches neither accepted level, so an unreadable file, broken JSON and an absent or
  // non-integer field all end in the error branch below. A stored 0 (unknown) is refused as well.
  int level = -1;
  if (file.ok() && parsed.ok() && j.is_object() && j.contains("consent") && j["consent"].is_number_integer())
    level = j["consent"].get<int>();
  if (level == kAdConsentDenied || level == kAdConsentGranted)
    consent_ = level;
  else
    Log::Errorf("ad service: {} is not a consent record; asking again", path);
}

// Gives back the time and sound holds that Show took, which would otherwise outlast the service.
// No closed event is queued, as no later Tick could deliver it.
DesktopAdService::~DesktopAdService() {
  if (!ad_) return;
  ad_->view.Destroy();
  Time::Release(kTimeHold);
  HoldGameSound(false);
}

void DesktopAdService::HoldGameSound(bool held) {
  if (AudioSystem* audio = AudioSystem::current()) audio->HoldForOverlay(held);
}

void DesktopAdService::Say(const std::string& line) const {
  if (debugLog_) Log::Info("ad service: " + line);
}

// --- start-up, region and consent -------------------------------------------------------

void DesktopAdService::Initialize(const std::string& appId, const std::string& appKey) {
  if (initialized_) return;
  if (!AccountForm(appId, 13) || !AccountForm(appKey, 32)) {
    initRefused_ = true;
    Log::Errorf("ad service: start-up refused: app id {} or app key {} is not an account value", MaskSecret(appId),
                MaskSecret(appKey));
    Trace::Write("ad_service", {{"what", "init_refused"}});
    return;
  }
  initialized_ = true;
  Log::Infof("ad service: started for app {}{}", MaskSecret(appId),
             consentNeeded() ? ", ads wait for the user's consent" : "");
  Trace::Write("ad_service", {{"what", "init"}, {"region", settings_.regionEU ? "eu" : "other"}});
}

void DesktopAdService::GetUserLocation(std::unique_ptr<UserLocationListener> listener) {
  if (!listener) return;
  int code = settings_.regionEU ? kAdLocationEU : kAdLocationOther;
  // std::function needs a copyable callable and a unique_ptr capture is not one, so ownership
  // moves to a shared_ptr held by the timer's lambda.
  std::shared_ptr<UserLocationListener> owned(std::move(listener));
  timers_.push_back({now_ + settings_.latency, [owned, code] { owned->didGetUserLocation(code); }});
}

void DesktopAdService::ShowConsentDialog(std::unique_ptr<ConsentDismissListener> listener) {
  // Stored before the tests below, so a listener that arrives while the dialog is already open is
  // answered by the same CloseDialog call as the others.
  if (listener) dismissListeners_.push_back(std::move(listener));
  if (!consentNeeded()) {
    // Nothing to ask: the dialog is "dismissed" without showing.
    timers_.push_back({now_, [this] { CloseDialog(); }});
    return;
  }
  if (dialog_) return;
  // The second callback only closes the dialog: consent_ stays as it was and nothing is saved. A
  // refusal is recorded from the authorisation page alone.
  dialog_ = ConsentOverlay::BuildDialog([this] { DecideConsent(kAdConsentGranted, true); }, [this] { CloseDialog(); });
  Trace::Write("ad_service", {{"what", "consent_dialog"}});
}

void DesktopAdService::ShowConsentAuthorizationPage() {
  if (authPage_) return;
  // One question at a time: the page follows the dialog if it is still open.
  if (dialog_) {
    authPageWaiting_ = true;
    return;
  }
  OpenAuthPage();
}

void DesktopAdService::OpenAuthPage() {
  authPageWaiting_ = false;
  authPage_ = ConsentOverlay::BuildAuthorizationPage([this] { DecideConsent(kAdConsentGranted, false); },
                                                     [this] { DecideConsent(kAdConsentDenied, false); });
  Trace::Write("ad_service", {{"what", "consent_page"}});
}

// The level is set and saved before the dialog closes, so dismiss listeners run with the new
// answer in place.
void DesktopAdService::DecideConsent(int level, bool fromDialog) {
  consent_ = level;
  SaveConsent();
  Log::Infof("ad service: consent {}", level == kAdConsentGranted ? "given" : "refused");
  Trace::Write("ad_service", {{"what", "consent"}, {"level", level}});
  if (fromDialog) {
    authPageWaiting_ = false;  // answered already
    CloseDialog();
  } else {
    authPage_.reset();
  }
}

// Every way out of the dialog ends here: accept, later, and the timer used when nothing had to be
// asked. The dialog is dropped before the listeners run, so one that asks for the authorisation
// page gets it at once.
void DesktopAdService::CloseDialog() {
  dialog_.reset();
  std::vector<std::unique_ptr<ConsentDismissListener>> listeners;
  // A listener may call ShowConsentDialog again, and its push_back would break a loop over the
  // member list, so the loop walks a swapped-out copy.
  listeners.swap(dismissListeners_);
  for (auto& l : listeners) l->onConsentDismiss();
  // A page put off while the dialog was open appears only if the question is still unanswered.
  if (authPageWaiting_ && consent_ == kAdConsentUnknown) OpenAuthPage();
  authPageWaiting_ = false;
}

void DesktopAdService::SaveConsent() {
  if (settings_.stateDir.empty()) return;
  // A directory that cannot be made is not reported here; it shows up as a failed write below.
  std::error_code ec;
  std::filesystem::create_directories(settings_.stateDir, ec);
  nlohmann::ordered_json j;
  j["consent"] = consent_;
  j["meaning"] = consent_ == kAdConsentGranted ? "personalised ads allowed" : "personalised ads refused";
  std::string path = (std::filesystem::path(settings_.stateDir) / kConsentFile).string();
  if (Status written = WriteFileAtomically(path, j.dump(1) + "\n"); !written.ok())
    Log::Errorf("ad service: consent not kept: {}", written.error);
}

// --- loading ----------------------------------------------------------------------------

bool DesktopAdService::CanRequest() const { return (initialized_ || initRefused_) && !consentNeeded(); }

// A loaded ad is not ready while another one plays, since Show would answer "busy".
bool DesktopAdService::IsRewardedReady(const std::string& placementId) {
  auto it = rewarded_.find(placementId);
  return !ad_ && it != rewarded_.end() && it->second.ready;
}

bool DesktopAdService::IsInterstitialReady(const std::string& placementId) {
  auto it = interstitial_.find(placementId);
  return !ad_ && it != interstitial_.end() && it->second.ready;
}

void DesktopAdService::LoadRewarded(const std::string& placementId, const std::map<std::string, std::string>&) {
  Load(Kind::Rewarded, placementId);
}

void DesktopAdService::LoadInterstitial(const std::string& placementId, const std::map<std::string, nlohmann::json>&) {
  Load(Kind::Interstitial, placementId);
}

void DesktopAdService::Load(Kind k, const std::string& placementId) {
  Slot& slot = Slots(k)[placementId];
  // One request per placement at a time; a loaded ad stays until shown.
  if (slot.ready || slot.loading) return;
  // This is only a wish. Tick sends it once CanRequest() allows, so loads asked for before
  // start-up or consent are kept, and repeated calls until then still make one request.
  slot.wanted = true;
}

// Settles a request by the first cause that applies: refused start, network failure setting, then
// the random draw. It only queues an event, so no game code runs while Tick is walking the slots.
void DesktopAdService::Answer(Kind k, const std::string& placementId, Slot& slot) {
  slot.loading = false;
  int loaded = EventOf(k == Kind::Rewarded, kRLoaded, kILoaded);
  int failed = EventOf(k == Kind::Rewarded, kRLoadFailed, kILoadFailed);
  if (initRefused_) return Queue(k, failed, placementId, "init", "the service did not start");
  if (settings_.failure == AdFailure::Load)
    return Queue(k, failed, placementId, "network", "the network is unreachable");
  std::uniform_real_distribution<float> draw(0.f, 1.f);
  // A full rate skips the draw. With a rate of 0.25, a draw of 0.1 fills and one of 0.7 ends in
  // "no_fill"; with a rate of 0 no draw can be below it.
  bool fill = settings_.fillRate >= 1 || draw(rng_) < settings_.fillRate;
  if (!fill) return Queue(k, failed, placementId, "no_fill", "no ad is available for this placement now");
  slot.ready = true;
  Queue(k, loaded, placementId);
}

// --- showing ----------------------------------------------------------------------------

void DesktopAdService::ShowRewarded(const std::string& placementId) { Show(Kind::Rewarded, placementId); }
void DesktopAdService::ShowInterstitial(const std::string& placementId) { Show(Kind::Interstitial, placementId); }

void DesktopAdService::Show(Kind k, const std::string& placementId) {
  bool rewarded = k == Kind::Rewarded;
  int failed = EventOf(rewarded, kRPlayFailed, kIShowFailed);
  // Tested before the slot is touched, so an ad loaded for this placement is kept for a later
  // show.
  if (ad_) return Queue(k, failed, placementId, "busy", "another ad is showing");
  Slot& slot = Slots(k)[placementId];
  if (!slot.ready) return Queue(k, failed, placementId, "not_ready", "no ad is loaded for this placement");
  // The loaded ad is spent here, before the failure setting is looked at, so a failed show needs a
  // new load too.
  slot.ready = false;
  if (settings_.failure == AdFailure::Show) return Queue(k, failed, placementId, "show", "the ad could not be shown");

  ad_ = std::make_unique<Showing>();
  ad_->kind = k;
  ad_->placementId = placementId;
  // Taken before shows_ goes up: with shows_ at 0, the first ad is described as show 1, and its
  // later events carry this same description.
  ad_->info = CallbackInfo(k, placementId);
  ad_->view = AdOverlay::Build(
      rewarded, kCreative, [this] { CloseAd(); }, [this] { ClickAd(); });
  // Without this, a tap meant for the game underneath could close the ad or count as a click the
  // moment it appears.
  for (Button* b : {ad_->view.close.get(), ad_->view.learnMore.get()})
    if (b) b->IgnorePressesFor(kTapGuardSeconds);
  // A full-screen ad holds the game still and silent, as a phone pauses an app behind one.
  Time::Hold(kTimeHold);
  HoldGameSound(true);
  ++shows_;
  Trace::Write("ad_service", {{"what", "show"}, {"ad_type", rewarded ? "rewarded" : "interstitial"}});
  if (!rewarded) Queue(k, kIShown, placementId);
  Queue(k, EventOf(rewarded, kRStarted, kIStarted), placementId);
  // A step of no time fills in the countdown and the progress bar for the first frame.
  PlayStep(0);
}

// Needs ad_ to be set. Time stops adding up once the ad has ended or failed, but the overlay stays
// until CloseAd.
void DesktopAdService::PlayStep(float seconds) {
  Showing& a = *ad_;
  bool rewarded = a.kind == Kind::Rewarded;
  if (!a.ended && !a.failed) a.elapsed += seconds;
  double length = settings_.adLength;
  // Tested before the normal end, so a long step cannot skip the failure: for a 10-second ad, a
  // jump from 4 to 12 seconds passes the 5-second mark, fails, and earns no reward.
  if (settings_.failure == AdFailure::Play && !a.failed && !a.ended && a.elapsed >= length / 2) {
    a.failed = true;
    Queue(a.kind, EventOf(rewarded, kRPlayFailed, kIPlayFailed), a.placementId, "playback",
          "the video stopped playing");
    if (Text* t = a.view.status.get()) t->SetText("The video could not be played");
  }
  if (!a.ended && !a.failed && a.elapsed >= length) {
    a.ended = true;
    // The reward is queued ahead of the ended event, and subscribers hear them in that order. An
    // ad closed early never gets here, so it brings no reward.
    if (rewarded && !a.rewarded) {
      a.rewarded = true;  // once per show, however the ad ends
      Queue(a.kind, kRRewarded, a.placementId);
    }
    Queue(a.kind, EventOf(rewarded, kREnded, kIEnded), a.placementId);
    if (Text* t = a.view.status.get()) t->SetText(rewarded ? "Reward granted" : "");
  }
  // Rounded up, so a 5-second ad with 0.8 seconds played has 4.2 left and shows 5. The count is
  // never below 0, which leaves -1 and -2 free to mark the ended and failed labels.
  int left = static_cast<int>(std::ceil(std::max(0.0, length - a.elapsed)));
  // The label changes once a second (or once at the end), not every frame.
  int shown = a.failed ? -2 : a.ended ? -1 : left;
  if (Text* t = a.view.countdown.get(); t && shown != a.shownCountdown) {
    a.shownCountdown = shown;
    if (a.failed)
      t->SetText("Stopped");
    else if (a.ended)
      t->SetText(rewarded ? "Reward earned" : "Ad over");
    else
      t->SetText(rewarded ? fmt::format("Reward in {}", left) : fmt::format("Ad {}", left));
  }
  if (Image* bar = a.view.progress.get()) bar->fillAmount = static_cast<float>(std::min(1.0, a.elapsed / length));
}

// Moving ad_ out first marks the service as free, and a second press on close then does nothing.
// This serves both a finished ad and one closed early; the trace tells them apart by "watched".
void DesktopAdService::CloseAd() {
  if (!ad_) return;
  std::unique_ptr<Showing> a = std::move(ad_);
  a->view.Destroy();
  Time::Release(kTimeHold);
  HoldGameSound(false);
  Trace::Write("ad_service", {{"what", "close"}, {"watched", a->ended}, {"seconds", a->elapsed}});
  Queue(a->kind, EventOf(a->kind == Kind::Rewarded, kRClosed, kIClosed), a->placementId);
  // ad_ is already empty, so Queue has just built a new description whose show number is one too
  // high; the saved one replaces it.
  events_.back().info.callbackInfo = a->info;  // the ad that closed, not a new one
}

// The ad keeps playing after a click; only a log line and an event come of it.
void DesktopAdService::ClickAd() {
  if (!ad_) return;
  Say("the player opened the advertiser's page");
  Queue(ad_->kind, EventOf(ad_->kind == Kind::Rewarded, kRClicked, kIClicked), ad_->placementId);
}

// The placement is masked in this description, while the event's own placementId carries it whole.
nlohmann::ordered_json DesktopAdService::CallbackInfo(Kind k, const std::string& placementId) const {
  nlohmann::ordered_json j;
  j["adType"] = k == Kind::Rewarded ? "rewarded_video" : "interstitial";
  j["placementId"] = MaskSecret(placementId);
  j["network"] = "house";
  j["creative"] = kCreative;
  j["show"] = shows_ + 1;
  return j;
}

// --- events -----------------------------------------------------------------------------

void DesktopAdService::Queue(Kind k, int type, const std::string& placementId, std::string code, std::string message) {
  Event e{k, type, AdEventInfo{}};
  e.info.placementId = placementId;
  // Events for the placement on screen share that ad's description and so its show number. Others,
  // such as loads, get a new one numbered for the next show.
  e.info.callbackInfo = ad_ && ad_->placementId == placementId ? ad_->info : CallbackInfo(k, placementId);
  e.info.errorCode = std::move(code);
  e.info.errorMessage = std::move(message);
  events_.push_back(std::move(e));
}

void DesktopAdService::Deliver(const Event& e) {
  bool rewarded = e.kind == Kind::Rewarded;
  const char* name = rewarded ? kRewardedNames[e.type] : kInterstitialNames[e.type];
  nlohmann::ordered_json fields{{"ad_type", rewarded ? "rewarded" : "interstitial"}, {"name", name}};
  if (!e.info.errorCode.empty()) fields["error"] = e.info.errorCode;
  Trace::Write("ad_event", fields);
  Say(fmt::format("{} {} {}", rewarded ? "rewarded" : "interstitial", name, e.info.errorMessage));
  // By id: a handler may unsubscribe others (or itself) while this runs.
  std::vector<int> ids;
  ids.reserve(subscribers_.size());
  for (auto& s : subscribers_)
    if (s.isRewarded == rewarded) ids.push_back(s.id);
  for (int id : ids) {
    // Looked up again for each id, because an earlier handler may have changed the list; a
    // subscriber that has gone by now is skipped.
    for (auto& s : subscribers_) {
      if (s.id != id) continue;
      // Called through a copy, since a handler that unsubscribes itself destroys the stored
      // function while it is still running. The break below matters for the same reason: the
      // loop's iterators may no longer be valid.
      AdHandler h = rewarded ? Pick(s.rewarded, e.type) : Pick(s.interstitial, e.type);
      if (h) h(*this, e.info);
      break;
    }
  }
}

void DesktopAdService::Tick(float seconds) {
  // Written this way to turn NaN into 0 as well as negative steps; a NaN added to now_ would stay
  // there and no timer would come due again.
  if (!(seconds >= 0)) seconds = 0;
  now_ += seconds;
  if (ad_) PlayStep(seconds);

  // Requests go out before answers are checked, so with a latency of 0 a load is sent, answered
  // and reported within one tick.
  if (CanRequest()) {
    for (Kind k : {Kind::Rewarded, Kind::Interstitial}) {
      for (auto& [placementId, slot] : Slots(k)) {
        if (!slot.wanted) continue;
        slot.wanted = false;
        slot.loading = true;
        slot.answerAt = now_ + settings_.latency;
        ++requestsSent_;
        Trace::Write("ad_service",
                     {{"what", "request"}, {"ad_type", k == Kind::Rewarded ? "rewarded" : "interstitial"}});
        Say(fmt::format("request {} for {}", k == Kind::Rewarded ? "rewarded" : "interstitial",
                        MaskSecret(placementId)));
      }
    }
  }
  // The small margin lets an answer come due when the summed frame steps fall short of its time
  // only by rounding.
  for (Kind k : {Kind::Rewarded, Kind::Interstitial})
    for (auto& [placementId, slot] : Slots(k))
      if (slot.loading && now_ + 1e-9 >= slot.answerAt) Answer(k, placementId, slot);

  // Timers and events may add more of their own kind; those wait for the next tick.
  if (!timers_.empty()) {
    // Due timers leave the list before they run, so a callback that adds one cannot disturb this
    // scan. They run in the order they were added, not by due time.
    std::vector<Timer> due;
    for (size_t i = 0; i < timers_.size();) {
      if (timers_[i].at <= now_ + 1e-9) {
        due.push_back(std::move(timers_[i]));
        timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    for (auto& t : due) t.run();
  }
  // Comes after the timers, so an event queued by one of them still goes out in this tick.
  if (!events_.empty()) {
    std::vector<Event> now;
    now.swap(events_);
    for (auto& e : now) Deliver(e);
  }
}

// Both kinds draw ids from one counter, so Unsubscribe needs no kind.
int DesktopAdService::SubscribeRewarded(RewardedAdHandlers handlers) {
  subscribers_.push_back({nextSubscription_, std::move(handlers), {}, true});
  return nextSubscription_++;
}

int DesktopAdService::SubscribeInterstitial(InterstitialAdHandlers handlers) {
  subscribers_.push_back({nextSubscription_, {}, std::move(handlers), false});
  return nextSubscription_++;
}

void DesktopAdService::Unsubscribe(int subscription) {
  // An id that is not in the list removes nothing, so unsubscribing twice does no harm.
  std::erase_if(subscribers_, [subscription](const Subscriber& s) { return s.id == subscription; });
}

// --- the engine's system ----------------------------------------------------------------

DesktopAdSystem::DesktopAdSystem(DesktopAdSettings settings) : service_(std::move(settings)) {
  // The address of a member is installed, so this object must stay where it is until its
  // destructor runs.
  AdService::Install(&service_);
}

// The body runs before service_ is destroyed, so Get() stops returning it while it is still alive.
DesktopAdSystem::~DesktopAdSystem() { AdService::Uninstall(&service_); }

// Uses unscaled time so that the ad's countdown goes on while Show holds the game's clock.
void DesktopAdSystem::OnFrameEnd() { service_.Tick(Time::unscaledDeltaTime()); }

}  // namespace sd
