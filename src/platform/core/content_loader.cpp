/*
 * Turns scene and template JSON into detached trees of GameObjects, and copies such trees. A
 * Builder walks the document, creating objects and reading their fields while it collects errors,
 * and leaves references between objects for a second pass, when their targets have been built.
 * Finish runs that pass and hands out the roots only if there was no error; unknown component
 * types are listed apart and do not stop a load. Templates arrive as prototypes from Resources and
 * are copied by CloneTree, which also builds the whole shape before it copies fields.
 */
#include "platform/core/content_loader.h"

#include <functional>
#include <unordered_map>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace sd {

// Errors come first, then what was left out, one per line with no newline at the end; empty when
// both lists are.
std::string LoadResult::message() const {
  std::string out;
  for (const auto* list : {&errors, &leftOut})
    for (auto& e : *list) {
      if (!out.empty()) out += '\n';
      out += e;
    }
  return out;
}

Result<Json> ContentLoader::ParseJson(const std::string& text, const std::string& file) {
  return ParseJsonText(text, file, JsonLimits{.depth = kMaxJsonDepth});
}

Result<std::string> ContentLoader::ReadFile(const std::string& path) {
  TextFile f = ReadTextFile(path);
  return {std::move(f.text), std::move(f.error)};
}

Result<Json> ContentLoader::ReadJsonFile(const std::string& path) {
  Result<std::string> text = ReadFile(path);
  if (!text.ok()) return Result<Json>::Fail(std::move(text.error));
  return ParseJson(text.value, path);
}

namespace {

// Holds the state of one file's load, so a new one is made for each file. The order is BuildObject
// for the roots, then ResolveReferences, then TakeErrors, which would otherwise miss the broken
// references. The paths kept here point into the built objects without owning them, so the trees
// must stay alive until the references are resolved.
class Builder {
 public:
  explicit Builder(const std::string& file) : ctx_(file) {}
  ReadContext& ctx() { return ctx_; }

  // Returns null if the value is not an object, its template gives no copy or the object limit is
  // passed. Other errors are recorded and building goes on, so one load can report many faults.
  // Template and name are read ahead of the loop below, because the path of the children and of
  // the error messages depends on them.
  std::unique_ptr<GameObject> BuildObject(const Json& v, const std::string& parentPath) {
    if (!v.is_object()) {
      ctx_.Error(std::string("expected an object, got ") + JsonKindName(v));
      return nullptr;
    }
    std::unique_ptr<GameObject> obj;
    std::string name;
    bool fromTemplate = false;
    // Errors of the template itself name the object being built, not the last one named.
    if (const std::string at = ProvisionalPath(v, parentPath); !at.empty()) ctx_.SetObjectPath("\"" + at + "\"");
    if (auto it = v.find("template"); it != v.end()) {
      ctx_.Push("template");
      if (!it->is_string()) {
        ctx_.Error("expected a template path");
      } else {
        auto proto = Resources::LoadPrototype(it->get<std::string>());
        leftOut_.insert(leftOut_.end(), proto.leftOut.begin(), proto.leftOut.end());
        // The template's whole tree is counted before it is cloned, so one that would pass the
        // limit is not copied at all.
        if (!proto.ok())
          ctx_.Error(proto.error);
        else if (Count(*proto.value))
          obj = CloneTree(*proto.value);
      }
      ctx_.Pop();
      if (!obj) return nullptr;
      fromTemplate = true;
      // The template's own name stands unless a "name" member replaces it.
      name = obj->name();
    }
    if (auto it = v.find("name"); it != v.end()) {
      ctx_.Push("name");
      if (it->is_string())
        name = it->get<std::string>();
      else
        ctx_.Error("expected a string, got " + std::string(JsonKindName(*it)));
      ctx_.Pop();
    } else if (!obj) {
      ctx_.Error("object has no \"name\"");
    }
    // A template's root was counted with its tree, so only a plain object adds one here.
    if (!obj && !Count(1)) return nullptr;
    if (!obj) obj = std::make_unique<GameObject>(name);
    obj->SetName(name);
    // "Lamp" below "Room/Table" becomes "Room/Table/Lamp"; a root's path is just its name.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.SetObjectPath("\"" + path + "\"");
    // What a template brings can be referred to too, below the name it is given here
    // (looked for only when a reference asks: most objects are never referred to).
    paths_.push_back({path, obj.get(), fromTemplate});

    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& key = it.key();
      ctx_.Push(key);
      // Both were dealt with above; the empty branch keeps them from being reported as unknown
      // members.
      if (key == "name" || key == "template") {
      } else if (key == "note") {
        if (!it->is_string()) ctx_.Error("expected a string, got " + std::string(JsonKindName(*it)));
      } else if (key == "active") {
        bool on = true;
        if (FieldCodec<bool>::Read(on, *it, ctx_)) SetActiveFlag(*obj, on);
      } else if (key == "transform") {
        ReadTransform(*obj, *it);
      } else if (key == "components") {
        ReadComponents(*obj, *it);
        ctx_.SetObjectPath("\"" + path + "\"");
      } else if (key == "children") {
        if (!it->is_array()) {
          ctx_.Error("expected an array of objects");
        } else {
          for (size_t i = 0; i < it->size(); ++i) {
            ctx_.Push(i);
            if (auto child = BuildObject((*it)[i], path)) AddChild(*obj, std::move(child));
            ctx_.Pop();
          }
          // The children left their own paths in the context, so this object's is put back for
          // errors in the members that follow.
          ctx_.SetObjectPath("\"" + path + "\"");
        }
      } else {
        ctx_.Error("unknown member \"" + key + "\" of an object");
      }
      ctx_.Pop();
    }
    return obj;
  }

  // Runs after all roots are built, so a reference may point forwards as well as backwards in the
  // file. A reference that fails adds one error and the rest are still tried.
  void ResolveReferences() {
    for (auto& ref : ctx_.references()) {
      // The first object of the path in build order, which is the tree's pre-order.
      GameObject* target = nullptr;
      const std::string& want = ref.objectPath;
      for (const BuiltPath& b : paths_) {
        if (want == b.path) {
          target = b.obj;
        } else if (b.fromTemplate && want.size() > b.path.size() && want[b.path.size()] == '/' &&
                   want.compare(0, b.path.size(), b.path) == 0) {
          // For "Room/Lamp/Bulb" and a template placed at "Room/Lamp", this looks for "Bulb" below
          // the copy. If nothing is there, the search goes on with the next path.
          target = FindBelow(*b.obj, std::string_view(want).substr(b.path.size() + 1));
        }
        // Only the first match is used: when assign refuses it, no later object of the same path
        // is tried.
        if (target) break;
      }
      std::string why;
      // Gives "#/Room/Door" for an object, or "#/Room/Door:Collider" when a component of it is
      // wanted.
      std::string text = "#/" + ref.objectPath + (ref.componentType.empty() ? "" : ":" + ref.componentType);
      if (!target) {
        why = "no object at " + text;
      } else if (Status assigned = ref.assign(target, ref.componentType); !assigned.ok()) {
        why = text + ": " + assigned.error;
      } else {
        continue;
      }
      std::string e = ctx_.file() + ": " + ref.location;
      if (!ref.owner.empty()) e += " (object " + ref.owner + ")";
      errors_.push_back(e + ": broken reference: " + why);
    }
  }

  std::vector<std::string> TakeErrors() {
    std::vector<std::string> all = ctx_.errors();
    all.insert(all.end(), errors_.begin(), errors_.end());
    return all;
  }
  // Moves the list out, so it is meant to be called once, at the end.
  std::vector<std::string> TakeLeftOut() {
    leftOut_.insert(leftOut_.end(), ctx_.leftOut().begin(), ctx_.leftOut().end());
    return std::move(leftOut_);
  }

 private:
  // The path an object will have, before its template is read: its own name when it has
  // one, else its template's last segment.
  static std::string ProvisionalPath(const Json& v, const std::string& parentPath) {
    std::string name;
    if (auto n = v.find("name"); n != v.end() && n->is_string()) {
      name = n->get<std::string>();
    } else if (auto t = v.find("template"); t != v.end() && t->is_string()) {
      name = t->get<std::string>();
      // "props/lamp" gives "lamp". Without a '/' the npos + 1 wraps to 0 and the whole text is
      // kept.
      name = name.substr(name.find_last_of('/') + 1);
    }
    if (name.empty()) return "";
    return parentPath.empty() ? name : parentPath + "/" + name;
  }
  // The first descendant, in pre-order, whose path below `o` is `rest` (names may hold '/').
  static GameObject* FindBelow(GameObject& o, std::string_view rest) {
    for (size_t i = 0; i < o.childCount(); ++i) {
      GameObject* child = o.GetChild(i);
      const std::string& n = child->name();
      if (rest == n) return child;
      // A child whose name begins the path is searched, but a miss does not end the loop: of two
      // siblings named "A", the second can still answer for "A/B".
      if (rest.size() > n.size() && rest[n.size()] == '/' && rest.compare(0, n.size(), n) == 0)
        if (GameObject* found = FindBelow(*child, rest.substr(n.size() + 1))) return found;
    }
    return nullptr;
  }
  // Adds to the objects this file builds; false (one error, once) past the limit.
  bool Count(size_t n) {
    // The sum is kept even when it passes the limit, so later objects are refused too, without a
    // second message. Exactly kMaxObjectsPerFile objects are still accepted.
    objects_ += n;
    if (objects_ <= kMaxObjectsPerFile) return true;
    if (!tooMany_) ctx_.Error("more than " + std::to_string(kMaxObjectsPerFile) + " objects, templates included");
    tooMany_ = true;
    return false;
  }
  static size_t TreeSize(const GameObject& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += TreeSize(*c);
    return n;
  }
  bool Count(const GameObject& proto) { return Count(TreeSize(proto)); }

  // Objects under construction are detached; flags are set without life-cycle calls.
  static void SetActiveFlag(GameObject& o, bool on);
  static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child);

  // Members that are not given leave the transform as it is, so an object made from a template
  // keeps the template's values for them. A value that cannot be read is not applied either.
  void ReadTransform(GameObject& obj, const Json& v) {
    if (!v.is_object()) {
      ctx_.Error(std::string("expected an object, got ") + JsonKindName(v));
      return;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
      ctx_.Push(it.key());
      if (it.key() == "position") {
        Vector3 p;
        if (FieldCodec<Vector3>::Read(p, *it, ctx_)) obj.transform().SetLocalPosition(p);
      } else if (it.key() == "rotation") {
        Quaternion q;
        if (FieldCodec<Quaternion>::Read(q, *it, ctx_)) obj.transform().SetLocalRotation(q);
      } else if (it.key() == "scale") {
        Vector3 s;
        float f = 0;
        // A single number scales all axes alike: 2 means {2, 2, 2}.
        if (it->is_number()) {
          if (FieldCodec<float>::Read(f, *it, ctx_)) obj.transform().SetLocalScale({f, f, f});
        } else if (FieldCodec<Vector3>::Read(s, *it, ctx_)) {
          obj.transform().SetLocalScale(s);
        }
      } else {
        ctx_.Error("unknown member \"" + it.key() + "\" of a transform");
      }
      ctx_.Pop();
    }
  }

  // Each entry makes a new component, also on an object from a template; the components the
  // template brought are not looked up or changed.
  void ReadComponents(GameObject& obj, const Json& v) {
    if (!v.is_array()) {
      ctx_.Error("expected an array of components");
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      ctx_.Push(i);
      const Json& c = v[i];
      // Only an object is searched for "type". For other kinds the test below stops at its first
      // condition, before the iterator is used.
      auto type = c.is_object() ? c.find("type") : c.end();
      if (!c.is_object() || type == c.end() || !type->is_string()) {
        ctx_.Error("a component needs a \"type\" name");
      } else if (const TypeInfo* ti = TypeRegistry::Find(type->get<std::string>())) {
        auto comp = ti->create();
        // Lets errors in the fields name the component too: "Room/Lamp" becomes "Room/Lamp"
        // component Light. The suffix is cut off again below, at its last occurrence, so an object
        // name holding the same word does no harm.
        ctx_.SetObjectPath(ctx_.objectPath() + " component " + ti->name);
        if (auto en = c.find("enabled"); en != c.end()) {
          ctx_.Push("enabled");
          bool on = true;
          if (FieldCodec<bool>::Read(on, *en, ctx_)) comp->SetEnabled(on);
          ctx_.Pop();
        }
        // Keys that this function reads itself and that are not fields of the type.
        static const std::vector<std::string> kNotFields{"type", "enabled"};
        ReadFields(comp.get(), FieldsOf(*ti), c, ctx_, kNotFields);
        // Checks run after the fields are read, so they see the component's final values, defaults
        // included. An empty string means that the check passed.
        for (const FieldCheck& fc : ti->checks)
          if (std::string why = fc.check(*comp); !why.empty()) {
            ctx_.Push(fc.field);
            ctx_.Error(why);
            ctx_.Pop();
          }
        // Attached even after an error, as Finish then drops the whole tree.
        obj.AddComponent(std::move(comp));
        std::string op = ctx_.objectPath();
        ctx_.SetObjectPath(op.substr(0, op.rfind(" component ")));
      } else {
        // Only what this component would have done is lost; the object and the rest of the
        // file still play.
        ctx_.Push("type");
        leftOut_.push_back(ctx_.Describe("unknown component type \"" + type->get<std::string>() + "\", left out"));
        ctx_.Pop();
      }
      ctx_.Pop();
    }
  }

  // Made once a type and file, not once a component.
  const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& t) {
    // The returned reference stays valid when other types are added, because unordered_map does
    // not move its elements on a rehash.
    auto [it, made] = fields_.try_emplace(&t);
    if (made) it->second = AllFields(t);
    return it->second;
  }

  ReadContext ctx_;
  std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fields_;
  struct BuiltPath {
    std::string path;
    GameObject* obj;
    bool fromTemplate;  // its template's objects are found below it
  };
  // In build order, each object ahead of its children; ResolveReferences relies on this to pick
  // the first match.
  std::vector<BuiltPath> paths_;
  std::vector<std::string> errors_, leftOut_;
  size_t objects_ = 0;
  bool tooMany_ = false;
};

}  // namespace

// Detached trees have no world, so these touch flags and ownership only.
struct DetachedAccess {
  static void SetActive(GameObject& o, bool on) { o.activeSelf_ = on; }
  static void AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject::NoteStructureChange();  // kept world poses below the child no longer hold
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
  }
};

// Defined here and not in the class, because DetachedAccess has to be complete first.
void Builder::SetActiveFlag(GameObject& o, bool on) { DetachedAccess::SetActive(o, on); }
void Builder::AddChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  DetachedAccess::AddChild(parent, std::move(child));
}

// Takes the roots by value, which keeps the objects alive while the references are resolved. That
// step must come before TakeErrors, since it can add errors of its own.
static LoadResult Finish(Builder& b, std::vector<std::unique_ptr<GameObject>> roots) {
  b.ResolveReferences();
  LoadResult r;
  r.errors = b.TakeErrors();
  r.leftOut = b.TakeLeftOut();
  // Parts left out do not hold back the roots; only errors do.
  if (r.errors.empty()) r.roots = std::move(roots);
  return r;  // on error the half-built trees die here, having never woken
}

LoadResult ContentLoader::BuildScene(const Json& doc, const std::string& file) {
  Builder b(file);
  std::vector<std::unique_ptr<GameObject>> roots;
  auto& ctx = b.ctx();
  if (!doc.is_object()) {
    ctx.Error("a scene is an object {\"objects\": [...]}");
    return Finish(b, {});
  }
  // A scene's "name" is accepted whatever its value and is not used.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    ctx.Push(it.key());
    if (it.key() == "objects") {
      if (!it->is_array())
        ctx.Error("expected an array of objects");
      else
        for (size_t i = 0; i < it->size(); ++i) {
          ctx.Push(i);
          // A root that comes back null has already recorded its error, so the loop goes on and
          // reports the faults of the other roots too.
          if (auto o = b.BuildObject((*it)[i], "")) roots.push_back(std::move(o));
          ctx.Pop();
        }
    } else if (it.key() != "name") {
      ctx.Error("unknown member \"" + it.key() + "\" of a scene");
    }
    ctx.Pop();
  }
  return Finish(b, std::move(roots));
}

// The document itself is the one root object. If it cannot be built, the result has errors and no
// roots.
LoadResult ContentLoader::BuildTemplate(const Json& doc, const std::string& file) {
  Builder b(file);
  std::vector<std::unique_ptr<GameObject>> roots;
  if (auto o = b.BuildObject(doc, "")) roots.push_back(std::move(o));
  return Finish(b, std::move(roots));
}

// A file that cannot be read or parsed gives a result with that one error and no roots, so callers
// handle it like any other failed load.
static LoadResult LoadFile(const std::string& path, bool scene) {
  Result<Json> doc = ContentLoader::ReadJsonFile(path);
  if (!doc.ok()) {
    LoadResult r;
    r.errors.push_back(std::move(doc.error));
    return r;
  }
  return scene ? ContentLoader::BuildScene(doc.value, path) : ContentLoader::BuildTemplate(doc.value, path);
}

LoadResult ContentLoader::LoadSceneFile(const std::string& path) { return LoadFile(path, true); }
LoadResult ContentLoader::LoadTemplateFile(const std::string& path) { return LoadFile(path, false); }

// ---- cloning ----

namespace {
// Pairs a source component with its copy between the two passes of CloneTree; it owns neither.
struct ClonedComponent {
  const Component* src;
  Component* dst;
  const TypeInfo* type;
};
}  // namespace

// One entry per object and one per component, as CloneShape adds them to the map: an object with
// two components and one bare child counts 4.
static size_t CloneEntries(const GameObject& o) {
  size_t n = 1 + o.components().size();
  for (auto& ch : o.children()) n += CloneEntries(*ch);
  return n;
}

// The first pass: makes the objects and components, with flags and transforms set but fields still
// at their defaults, and notes in the map which copy belongs to which source id. Field copying
// waits until the tree is complete.
static std::unique_ptr<GameObject> CloneShape(const GameObject& src, CloneMap& map,
                                              std::vector<ClonedComponent>& comps) {
  auto dst = std::make_unique<GameObject>(src.name());
  map[CloneKey(src.id())] = dst.get();
  DetachedAccess::SetActive(*dst, src.activeSelf());
  dst->transform().SetLocalPosition(src.transform().localPosition());
  dst->transform().SetLocalRotation(src.transform().localRotation());
  dst->transform().SetLocalScale(src.transform().localScale());
  for (auto& c : src.components()) {
    const TypeInfo* ti = TypeRegistry::Of(*c);
    if (!ti) {
      Log::Errorf("clone of \"{}\": a component of an unregistered type was left out", src.name());
      continue;
    }
    auto copy = ti->create();
    copy->SetEnabled(c->enabled());
    // The object takes ownership; the raw pointer is kept for the map and the second pass.
    Component* raw = dst->AddComponent(std::move(copy));
    map[CloneKey(c->id())] = raw;
    comps.push_back({c.get(), raw, ti});
  }
  for (auto& ch : src.children()) DetachedAccess::AddChild(*dst, CloneShape(*ch, map, comps));
  return dst;
}

std::unique_ptr<GameObject> CloneTree(const GameObject& src) {
  // Sized up front: a level is a thousand entries, and rehashing them was a good part of a copy.
  const size_t entries = CloneEntries(src);
  CloneMap map;
  map.reserve(entries);
  std::vector<ClonedComponent> comps;
  comps.reserve(entries);
  auto root = CloneShape(src, map, comps);
  // By now the map has the copied objects and components of the whole tree, so what f.copy finds
  // there does not depend on whether a target comes earlier or later in it.
  for (const ClonedComponent& c : comps)
    for (const FieldInfo& f : c.type->fields) f.copy(c.dst, c.src, map);
  return root;
}

}  // namespace sd
