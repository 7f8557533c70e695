/*
 * Supplies the ad account values, letting a small JSON file override the built-in ones. Current
 * fills a process-wide cache on first use through Reload, which calls ReadAdAccount to fetch the
 * text and ParseAdAccount to check it. Parsing starts from a default account and overwrites only
 * the keys present; one bad key or value discards the whole file.
 */
#include "ads/ad_account.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace {

// One lower-case letter, then `hex` lower-case hexadecimal digits.
bool AccountForm(const std::string& v, size_t hex) {
  // The length test comes first, so an empty text is refused before v[0] is read; with hex 13 only
  // 14 characters pass.
  if (v.size() != hex + 1 || v[0] < 'a' || v[0] > 'z') return false;
  for (size_t i = 1; i < v.size(); ++i)
    if (!((v[i] >= '0' && v[i] <= '9') || (v[i] >= 'a' && v[i] <= 'f'))) return false;
  return true;
}

constexpr const char* kBuiltInsUsed = "; the built-in account values are used";

// One letter plus 13 or 32 digits, the lengths the field table in ParseAdAccount demands; these
// checks cover length only.
static_assert(std::char_traits<char>::length(AdAccount::kBuiltInAppId) == 14);
static_assert(std::char_traits<char>::length(AdAccount::kBuiltInAppKey) == 33);
static_assert(std::char_traits<char>::length(AdAccount::kBuiltInRewarded) == 14);
static_assert(std::char_traits<char>::length(AdAccount::kBuiltInInterstitial) == 14);

std::optional<AdAccount>& Cached() {
  static std::optional<AdAccount> current;
  return current;
}

}  // namespace

sd::Result<AdAccount> ReadAdAccount(const std::string& dir) {
  std::filesystem::path path = std::filesystem::path(dir) / AdAccount::kFileName;
  // A handful of short texts: anything bigger is not an account file.
  constexpr size_t kMaxBytes = 64 * 1024;
  sd::TextFile file = sd::ReadTextFile(path.string(), kMaxBytes);
  if (file.missing) return {};
  if (!file.ok()) return sd::Result<AdAccount>::Fail(file.error + kBuiltInsUsed);
  return ParseAdAccount(file.text, path.string());
}

sd::Result<AdAccount> ParseAdAccount(const std::string& text, const std::string& path) {
  sd::Result<AdAccount> r;
  auto refuse = [](const std::string& why) { return sd::Result<AdAccount>::Fail(why + kBuiltInsUsed); };
  sd::JsonParse parsed = sd::ParseJsonText(text, path);
  if (!parsed.ok()) return refuse(parsed.error);
  const nlohmann::json& j = parsed.value;
  if (!j.is_object()) return refuse(path + ": is not a JSON object");

  struct Field {
    const char* key;
    std::string AdAccount::*member;
    size_t hex;
  };
  const Field fields[] = {{"appId", &AdAccount::appId, 13},
                          {"appKey", &AdAccount::appKey, 32},
                          {"rewardedPlacement", &AdAccount::rewardedPlacement, 13},
                          {"interstitialPlacement", &AdAccount::interstitialPlacement, 13}};
  for (auto& [key, value] : j.items()) {
    const Field* f = nullptr;
    for (const Field& c : fields)
      if (key == c.key) f = &c;
    if (!f) return refuse(path + ": /" + key + ": unknown key");
    if (!value.is_string()) return refuse(path + ": /" + key + ": must be text");
    std::string v = value.get<std::string>();
    // The value itself stays out of the message: it may be a secret.
    if (!AccountForm(v, f->hex))
      return refuse(path + ": /" + key + ": must be one lower-case letter and " + std::to_string(f->hex) +
                    " lower-case hexadecimal digits");
    // Values land in r, which a later refusal leaves behind: a good appId followed by a bad appKey
    // changes nothing.
    r.value.*(f->member) = std::move(v);
  }
  return r;
}

void AdAccount::Reload(const std::string& dir) {
  sd::Result<AdAccount> r = ReadAdAccount(dir);
  if (!r.ok()) sd::Log::Error(r.error);
  // Assigned after a refusal too, so a bad file puts the defaults in place of earlier overrides.
  // References handed out by Current see the new values, since a filled cache is assigned in
  // place.
  Cached() = r.value;
}

const AdAccount& AdAccount::Current() {
  if (!Cached()) Reload(sd::DataDir());
  return *Cached();
}
