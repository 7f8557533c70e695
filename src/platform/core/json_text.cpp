#include "platform/core/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sd {

namespace {

std::string Where(std::string_view text, size_t byte) {
  int line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n')
      ++line, col = 1;
    else
      ++col;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Whether each byte of a JSON text is part of a string literal (its quotes included).
struct StringTracker {
  bool inString = false, escape = false;
  // Must see the bytes in order, without skipping any inside a string, because the answer depends
  // on the state left by the previous ones. An escaped quote does not end the string; the closing
  // quote itself still returns true.
  bool Step(char c) {
    if (inString) {
      if (escape)
        escape = false;
      else if (c == '\\')
        escape = true;
      else if (c == '"')
        inString = false;
      return true;
    }
    return inString = c == '"';
  }
};

// Finds the first bracket that nests deeper than the limit, before anything is built.
size_t TooDeepAt(std::string_view text, int limit) {
  int depth = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '"') {
      // Straight to the closing quote: a level file is mostly strings.
      for (++i; i < n && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Builds the document through nlohmann's own builder, counting values on the way and
// keeping the position of the first error instead of throwing it.
template <class J>
class CountingSax {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<J>;
  CountingSax(J& out, size_t maxValues, int maxDepth) : dom_(out, false), maxValues_(maxValues), maxDepth_(maxDepth) {}

  bool null() { return Count() && dom_.null(); }
  bool boolean(bool v) { return Count() && dom_.boolean(v); }
  bool number_integer(typename J::number_integer_t v) { return Count() && dom_.number_integer(v); }
  bool number_unsigned(typename J::number_unsigned_t v) { return Count() && dom_.number_unsigned(v); }
  bool number_float(typename J::number_float_t v, const typename J::string_t& s) {
    return Count() && dom_.number_float(v, s);
  }
  bool string(typename J::string_t& v) { return Count() && dom_.string(v); }
  bool binary(typename J::binary_t& v) { return Count() && dom_.binary(v); }
  bool start_object(size_t n) { return Count() && Deeper() && dom_.start_object(n); }
  bool key(typename J::string_t& k) { return dom_.key(k); }
  bool end_object() { return --depth_, dom_.end_object(); }
  bool start_array(size_t n) { return Count() && Deeper() && dom_.start_array(n); }
  bool end_array() { return --depth_, dom_.end_array(); }
  bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    errorByte = position > 0 ? position - 1 : 0;
    if (ex.id == 406) {
      errorByte = position >= token.size() ? position - token.size() : 0;  // the number's first digit
      message = "number " + token + " is beyond the range of a number";
    } else {
      std::string what = ex.what();
      size_t at = what.find("syntax error");
      message = "invalid JSON (" + (at == std::string::npos ? what : what.substr(at)) + ")";
    }
    return false;
  }

  bool tooMany = false, tooDeep = false;
  size_t errorByte = 0;
  std::string message;

 private:
  bool Count() {
    if (++values_ <= maxValues_) return true;
    tooMany = true;
    return false;
  }
  // Stops before the document grows past the limit: nothing deeper is ever built.
  bool Deeper() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep = true;
    return false;
  }
  Dom dom_;
  size_t values_ = 0, maxValues_;
  int depth_ = 0, maxDepth_;
};

template <class J>
Result<J> Parse(std::string_view text, const std::string& file, const JsonLimits& limits) {
  Result<J> r;
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  if (text.size() > limits.bytes) {
    r.error = file + ": larger than " + std::to_string(limits.bytes) + " bytes";
    return r;
  }
  // Deep nesting is refused while parsing (the parser itself keeps no stack of calls), so
  // that no reader of the document can exhaust its stack. A text that fails for any reason
  // is told as too deep when it is, wherever the first fault lies.
  J doc;
  CountingSax<J> sax(doc, limits.values, limits.depth);
  bool done = false;
  try {
    done = J::sax_parse(text, &sax);
  } catch (const std::exception& e) {  // only allocation can still throw here
    r.error = file + ": cannot be read (" + e.what() + ")";
    return r;
  }
  const size_t deepAt = done ? std::string_view::npos : TooDeepAt(text, limits.depth);
  if (done) {
    r.value = std::move(doc);
  } else if (deepAt != std::string_view::npos || sax.tooDeep) {
    r.error = file + ": " + Where(text, deepAt == std::string_view::npos ? 0 : deepAt) + ": nested deeper than " +
              std::to_string(limits.depth) + " levels";
  } else if (sax.tooMany) {
    r.error = file + ": more than " + std::to_string(limits.values) + " values";
  } else {
    r.error = file + ": " + Where(text, sax.errorByte) + ": " + sax.message;
  }
  return r;
}

}  // namespace

JsonParse ParseJsonText(std::string_view text, const std::string& file, const JsonLimits& limits) {
  return Parse<nlohmann::json>(text, file, limits);
}

// ordered_json keeps object keys in the order of the text, whereas nlohmann::json sorts them.
OrderedJsonParse ParseOrderedJsonText(std::string_view text, const std::string& file, const JsonLimits& limits) {
  return Parse<nlohmann::ordered_json>(text, file, limits);
}

TextFile ReadTextFile(const std::string& path, size_t maxBytes) {
  TextFile r;
  auto fail = [&](const std::string& why) {
    r.text.clear();
    r.error = path + ": " + why;
    return r;
  };
  if (path.empty()) return fail("no file named");
  // Said by us, not left to the file system: some (node's, under the web build) call it missing.
  if (path.size() >= PATH_MAX) return fail("the path is too long");
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer, forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    r.missing = err == ENOENT;
    struct stat st {};
    if (err == ENXIO && ::stat(path.c_str(), &st) == 0) return fail(NotARegularFile(st.st_mode));
    if (err == ENOENT) return fail("file not found");
    if (err == EACCES) return fail("no permission to read it");
    if (err == ELOOP) return fail("the path loops through symbolic links");
    if (err == ENAMETOOLONG) return fail("the path is too long");
    return fail(std::string("cannot be opened (") + std::strerror(err) + ")");
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(NotARegularFile(st.st_mode));
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    r.tooLarge = true;
    return fail("larger than " + std::to_string(maxBytes) + " bytes");
  }
  r.text.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (true) {
    if (done == r.text.size()) r.text.resize(done + 4096);  // the file may have grown
    ssize_t n = ::read(fd, r.text.data() + done, r.text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return fail(std::string("cannot be read (") + std::strerror(err) + ")");
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    if (done > maxBytes) {
      ::close(fd);
      r.tooLarge = true;
      return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
  }
  ::close(fd);
  r.text.resize(done);
  return r;
}

std::string NotARegularFile(unsigned mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a FIFO, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  return "is not a regular file";
}

// Copies the text, replacing numbers too large for a double by null and adding their original
// spelling to replaced. Digits inside strings are left alone.
std::string WithHugeNumbersAsNull(std::string_view text, std::vector<std::string>& replaced) {
  std::string out;
  out.reserve(text.size());
  StringTracker strings;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    // Step comes first so that it runs for every byte this loop visits. The rest of a number is
    // skipped below without it, which is fine because such a token holds no quote.
    if (strings.Step(c) || (c != '-' && (c < '0' || c > '9'))) {
      out += c;
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                 text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
      ++end;
    const std::string token(text.substr(i, end - i));
    if (std::isfinite(std::strtod(token.c_str(), nullptr))) {
      out += token;
    } else {
      replaced.push_back(token);
      out += "null";
      // 1e999 has 5 characters and becomes null plus one space.
      out.append(token.size() > 4 ? token.size() - 4 : 0, ' ');  // errors after it keep their columns
    }
    i = end;
  }
  return out;
}

}  // namespace sd
