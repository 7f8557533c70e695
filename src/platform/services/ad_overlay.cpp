/*
 * Builds three full-window screens from game objects: an ad, a consent dialog and an authorization
 * page. Each starts with Screen(), which makes a root canvas, and is filled through Element,
 * Paint, Label and MakeButton. The builders wire the buttons to the caller's callbacks and return
 * handles to the parts; they neither run the countdown nor act on an answer. AdOverlay is taken
 * down by calling Destroy(), a ConsentOverlay by its destructor, and both go through DestroyRoot.
 */
#include "platform/services/ad_overlay.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sd {

namespace {

// Above every game screen; the consent screens above an ad.
constexpr int kAdOrder = 1000;
constexpr int kDialogOrder = 1100;
// Above the dialog too, so the page covers it if both are up.
constexpr int kPageOrder = 1200;

const Color kInk{0.16f, 0.18f, 0.24f, 1};
const Color kBlue{0.30f, 0.56f, 0.96f, 1};
const Color kGrey{0.80f, 0.82f, 0.86f, 1};

// Anchors are fractions of the parent, with (0, 0) at the bottom left. Equal anchors pin an
// element of fixed size to one point; where they differ, the element stretches with the parent and
// `size` is added to that span.
GameObject* Element(const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchorMin(aMin);
  rt->SetAnchorMax(aMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return go;
}

// Anchored to opposite corners with nothing added, so it covers its parent exactly.
GameObject* Fill(const char* name, GameObject* parent) { return Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Image* Paint(GameObject* go, Color c) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  return img;
}

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, Color c,
            TextAnchor align = TextAnchor::MiddleCenter, bool wrap = false) {
  GameObject* go = Fill(name, parent);
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = c;
  t->alignment = align;
  t->wrap = wrap;
  // The text lies over its parent, so on a button it would otherwise catch the press meant for the
  // button.
  t->raycastTarget = false;
  return t;
}

// The caption is a child that fills the button. `label`, when given, receives it so that the
// caller can change the text later.
Button* MakeButton(GameObject* parent, const char* name, const std::string& text, Vector2 anchor, Vector2 pos,
                   Vector2 size, Color back, Color ink, std::function<void()> onClick, Text** label = nullptr) {
  GameObject* go = Element(name, parent, anchor, anchor, pos, size);
  Paint(go, back);
  auto* b = go->AddComponent<Button>();
  b->onClick.AddListener(std::move(onClick));
  Text* t = Label(go, "Label", text, 38, ink);
  if (label) *label = t;
  return b;
}

GameObject* Screen(const char* name, int order) {
  GameObject* root = GameObject::Create(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  // The whole layout shows in a window of any shape: scaled by the width alone, a wide
  // window pushed the buttons off the screen and the player could not answer.
  canvas->screenMatchMode = CanvasScreenMatch::Expand;
  root->AddComponent<RectTransform>();
  // The root has no parent and must survive a scene change, so removing it is up to DestroyRoot.
  DontDestroyOnLoad(root);
  return root;
}

void DestroyRoot(Ref<GameObject>& root) {
  // Deferred: this may run inside the click of one of its own buttons.
  if (GameObject* go = root.get()) {
    // Hides the screen at once, since the object itself goes only later.
    go->SetActive(false);
    // With no current world the object is only hidden and the handle cleared.
    if (World::Current()) Destroy(go);
  }
  root.reset();
}

}  // namespace

// `rewarded` changes only the root's name and the small caption at the top left; the layout is the
// same for both kinds. `creative` is the text printed across the poster.
AdOverlay AdOverlay::Build(bool rewarded, const std::string& creative, std::function<void()> onClose,
                           std::function<void()> onLearnMore) {
  AdOverlay o;
  GameObject* root = Screen(rewarded ? "RewardedAd" : "InterstitialAd", kAdOrder);
  o.root = root;
  Paint(Fill("Backdrop", root), {0.06f, 0.07f, 0.10f, 1});  // opaque: the game is not seen or touched

  Label(Element("Sponsored", root, {0, 1}, {0, 1}, {124, -60}, {200, 50}), "Text",
        rewarded ? "Rewarded ad" : "Advertisement", 28, {0.7f, 0.72f, 0.78f, 1}, TextAnchor::MiddleLeft);
  GameObject* pill = Element("Countdown", root, {0.5f, 1}, {0.5f, 1}, {40, -60}, {250, 60});
  Paint(pill, {1, 1, 1, 0.12f});
  // Left empty here; the handle is kept so that the text can be set while the ad runs.
  o.countdown = Label(pill, "Text", "", 32, Color::white());
  // The creative: a poster of a made-up drink, so the ad reads as an ad at a glance.
  GameObject* poster = Element("Creative", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {600, 760});
  Paint(poster, {0.93f, 0.36f, 0.28f, 1});
  // Heights on the poster are fractions of its 760 units. With centred pivots the can spans about
  // 336 to 636 and the band below it 168 to 288, so they do not meet.
  GameObject* can = Element("Can", poster, {0.5f, 0.64f}, {0.5f, 0.64f}, {0, 0}, {170, 300});
  Paint(can, {0.86f, 0.88f, 0.92f, 1});
  Paint(Element("Label", can, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 120}), {1.0f, 0.78f, 0.25f, 1});
  Paint(Element("Lid", can, {0.5f, 1}, {0.5f, 1}, {0, 8}, {140, 16}), {0.7f, 0.72f, 0.78f, 1});
  Paint(Element("Band", poster, {0, 0.3f}, {1, 0.3f}, {0, 0}, {0, 120}), {0.55f, 0.16f, 0.22f, 1});
  Label(Element("Name", poster, {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {560, 110}), "Text", creative, 64, Color::white());
  Label(Element("Tagline", poster, {0.5f, 0.12f}, {0.5f, 0.12f}, {0, 0}, {560, 80}), "Text",
        "The drink of shooting stars", 34, {1, 0.95f, 0.9f, 1});

  GameObject* bar = Element("Progress", root, {0.5f, 0}, {0.5f, 0}, {0, 230}, {600, 14});
  Paint(bar, {1, 1, 1, 0.15f});
  // The fill covers the whole track, and `fillAmount` decides how much of it shows, starting from
  // none.
  o.progress = Paint(Fill("Fill", bar), {1.0f, 0.78f, 0.25f, 1});
  o.progress->fillAmount = 0;
  o.status = Label(Element("Status", root, {0.5f, 0}, {0.5f, 0}, {0, 290}, {640, 60}), "Text", "", 32,
                   {0.85f, 0.87f, 0.92f, 1});
  o.learnMore = MakeButton(root, "LearnMore", "Learn more", {0.5f, 0}, {0, 130}, {360, 100}, kBlue, Color::white(),
                           std::move(onLearnMore));
  // Last, so that it is drawn over the creative and takes the press where they meet.
  Text* closeLabel = nullptr;
  o.close = MakeButton(root, "Close", "X", {1, 1}, {-60, -60}, {80, 80}, {1, 1, 1, 0.18f}, Color::white(),
                       std::move(onClose), &closeLabel);
  // MakeButton returns the caption through a plain Text pointer, so it passes through a local
  // before it is stored.
  o.closeLabel = closeLabel;
  return o;
}

void AdOverlay::Destroy() { DestroyRoot(root); }

// Returned through a unique_ptr because the destructor removes the screen: there is one owner, and
// the dialog lasts as long as that owner keeps it.
std::unique_ptr<ConsentOverlay> ConsentOverlay::BuildDialog(std::function<void()> onAccept,
                                                            std::function<void()> onLater) {
  auto o = std::make_unique<ConsentOverlay>();
  GameObject* root = Screen("ConsentDialog", kDialogOrder);
  o->root = root;
  // Partly transparent, so what lies behind is dimmed but still visible, unlike the ad's backdrop.
  Paint(Fill("Shade", root), {0, 0, 0, 0.6f});
  GameObject* panel = Element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 640});
  Paint(panel, {0.98f, 0.98f, 1, 1});
  Label(Element("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -70}, {540, 80}), "Text", "Your privacy", 50, kInk);
  Label(Element("Body", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {540, 300}), "Text",
        "We and our ad partners use data such as a device identifier to show ads and to measure them. "
        "May we use it to show ads that suit you?",
        32, kInk, TextAnchor::UpperLeft, true);
  o->accept =
      MakeButton(panel, "Accept", "Accept", {0.5f, 0}, {0, 190}, {460, 96}, kBlue, Color::white(), std::move(onAccept));
  // "Not now" goes into `decline`, the same handle the page uses for its refusal. With centred
  // pivots this button spans 30 to 120 above the panel's bottom edge and Accept 142 to 238, a gap
  // of 22.
  o->decline = MakeButton(panel, "Later", "Not now", {0.5f, 0}, {0, 75}, {460, 90}, kGrey, kInk, std::move(onLater));
  return o;
}

// Fills the same structure as the dialog, but on an opaque background, with the texts and buttons
// placed directly on the root instead of on a panel.
std::unique_ptr<ConsentOverlay> ConsentOverlay::BuildAuthorizationPage(std::function<void()> onAllow,
                                                                       std::function<void()> onDeny) {
  auto o = std::make_unique<ConsentOverlay>();
  GameObject* root = Screen("ConsentPage", kPageOrder);
  o->root = root;
  Paint(Fill("Page", root), {0.98f, 0.98f, 1, 1});
  Label(Element("Title", root, {0.5f, 1}, {0.5f, 1}, {0, -140}, {640, 90}), "Text", "Personalised ads", 54, kInk);
  Label(Element("Body", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {620, 520}), "Text",
        "Allow our ad partners to use data from this device to choose the ads you see?\n\n"
        "If you do not allow it you still see ads, chosen without your data. "
        "Your choice is kept on this device.",
        34, kInk, TextAnchor::UpperLeft, true);
  o->accept =
      MakeButton(root, "Allow", "Allow", {0.5f, 0}, {0, 300}, {520, 100}, kBlue, Color::white(), std::move(onAllow));
  // Both buttons hang from the bottom edge, so they keep their distance from it whatever the
  // window's height.
  o->decline = MakeButton(root, "Deny", "Don't allow", {0.5f, 0}, {0, 180}, {520, 96}, kGrey, kInk, std::move(onDeny));
  return o;
}

// Releasing the overlay takes its screen down, including when a button's own callback releases it,
// because DestroyRoot defers the destruction.
ConsentOverlay::~ConsentOverlay() { DestroyRoot(root); }

}  // namespace sd
