/*
 * Turns a path string into a live object, plus the component the path went through last. Parse
 * splits the whole text into steps and refuses bad syntax before the world is touched; ResolvePath
 * then walks the steps, moving the current target along and extending the text shown in errors. A
 * start step comes first, then children, fields and indexes. Beyond an empty path, messages say
 * "bad path" for wrong syntax or a misused field, and "unknown path" for something that is not
 * found or is null.
 */
#include "engine/app/DriverPath.h"

#include <charconv>
#include <vector>

#include "engine/core/Type.h"

namespace loo {

namespace {

struct Step {
    // Head, LevelRoot and OfType occur only as the first step, and Index only right after a Field.
    enum Kind { Head, LevelRoot, OfType, Child, Field, Index } kind;
    std::string text;  // names ("A/B" for a head), type or field name
    int index = 0;
};

std::string Q(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool IsStop(char c) {
    return c == '/' || c == '.' || c == '[';
}

// Reads a name up to the next '/', '.' or '['.
std::string_view TakeName(std::string_view path, size_t& i) {
    // Leaves i on the stop character or at the end. The result is empty when i already stood
    // there, so callers must check; it is a view into path.
    size_t start = i;
    while (i < path.size() && !IsStop(path[i])) ++i;
    return path.substr(start, i - start);
}

// The result has at least one step. #Panel.items[4]/Label becomes OfType Panel, Field items, Index
// 4, Child Label.
std::vector<Step> Parse(std::string_view path) {
    auto fail = [&](const std::string& why) { return DriverError("bad path " + Q(path) + ": " + why); };
    if (path.empty()) throw DriverError("empty path");
    std::vector<Step> steps;
    size_t i = 0;
    if (path[0] == '@') {
        steps.push_back({Step::LevelRoot, "@"});
        i = 1;
        if (i < path.size() && path[i] != '/') throw fail("'@' must be followed by '/'");
    } else if (path[0] == '#') {
        i = 1;
        std::string_view type = TakeName(path, i);
        if (type.empty()) throw fail("'#' must be followed by a component type");
        steps.push_back({Step::OfType, std::string(type)});
    } else {
        // Leading names are looked up from the scene roots as one path.
        std::string head;
        // Slashes between leading names are consumed here, so A/B.x gives the head A/B and the
        // field x; Child steps arise only after another kind of start or after a field. A trailing
        // slash fails as an empty name.
        while (true) {
            std::string_view name = TakeName(path, i);
            if (name.empty()) throw fail("empty name");
            head += name;
            if (i < path.size() && path[i] == '/') {
                head += '/';
                ++i;
                continue;
            }
            break;
        }
        steps.push_back({Step::Head, head});
    }
    while (i < path.size()) {
        // c is one of the three stop characters, since names end only there and the code checks
        // what follows '@' and ']'.
        char c = path[i++];
        if (c == '/') {
            std::string_view name = TakeName(path, i);
            if (name.empty()) throw fail("empty name");
            steps.push_back({Step::Child, std::string(name)});
        } else if (c == '.') {
            std::string_view name = TakeName(path, i);
            if (name.empty()) throw fail("'.' must be followed by a field name");
            steps.push_back({Step::Field, std::string(name)});
        } else {  // '['
            size_t close = path.find(']', i);
            if (close == std::string_view::npos) throw fail("'[' without ']'");
            std::string_view digits = path.substr(i, close - i);
            int idx = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), idx);
            // from_chars stops at the first character that does not fit, so p must reach the end
            // to refuse 4x. Numbers too large for int set ec, and a minus sign is parsed, hence
            // the test for idx < 0.
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || idx < 0)
                throw fail("index " + Q(digits) + " is not a whole number >= 0");
            // Refuses items[1][2] too, as the step before the second index is an Index.
            if (steps.back().kind != Step::Field)
                throw fail("[" + std::string(digits) + "] must follow a list field");
            steps.push_back({Step::Index, "", idx});
            i = close + 1;
            // Without this, the stray character would be read as a '[' by the next round.
            if (i < path.size() && !IsStop(path[i])) throw fail("unexpected text after ']'");
        }
    }
    return steps;
}

// Why "A/B/C" found nothing: the deepest part that exists.
std::string WhyNoHead(World& w, const std::string& head) {
    // Called after the full lookup failed. Tries prefixes one name longer each time: for A/B/C
    // with only A/B present, A and A/B are found, A/B/C is not, and the answer is that "A/B" has
    // no child "C".
    size_t slash = head.find('/');
    std::string first = head.substr(0, slash);
    if (!w.FindByPath(first)) return "no root object " + Q(first);
    std::string found = first;
    while (slash != std::string::npos) {
        size_t next = head.find('/', slash + 1);
        std::string longer = head.substr(0, next);
        if (!w.FindByPath(longer))
            return Q(found) + " has no child " +
                   Q(head.substr(slash + 1, next == std::string::npos ? next : next - slash - 1));
        found = longer;
        slash = next;
    }
    return "not found";
}

bool IsList(const FieldInfo& f) {
    return f.typeName.rfind("List<", 0) == 0;
}

}  // namespace

PathTarget ResolvePath(World& world, std::string_view path, const LevelRootFn& levelRoot) {
    std::vector<Step> steps = Parse(path);
    PathTarget cur;
    std::string shown;  // the path so far, for messages
    for (size_t s = 0; s < steps.size(); ++s) {
        const Step& st = steps[s];
        switch (st.kind) {
            case Step::Head:
                cur.object = world.FindByPath(st.text);
                if (!cur.object)
                    throw DriverError("unknown path " + Q(path) + ": " + WhyNoHead(world, st.text));
                shown = st.text;
                break;
            case Step::LevelRoot:
                // levelRoot is empty by default, and calling an empty std::function would throw
                // bad_function_call instead of a DriverError.
                if (!levelRoot)
                    throw DriverError("unknown path " + Q(path) + ": no level root provider is registered");
                cur.object = levelRoot();
                if (!cur.object) throw DriverError("unknown path " + Q(path) + ": no level is loaded");
                shown = "@";
                break;
            case Step::OfType: {
                const TypeInfo* t = TypeRegistry::Get().Find(st.text);
                if (!t)
                    throw DriverError("unknown path " + Q(path) + ": unknown component type " + Q(st.text));
                Component* c = world.FindComponentOfType(*t, false);
                if (!c) c = world.FindComponentOfType(*t, true);
                if (!c) throw DriverError("unknown path " + Q(path) + ": no object carries a " + st.text);
                cur = {c->gameObject(), c, {}};
                shown = "#" + st.text;
                break;
            }
            case Step::Child: {
                Transform* t = cur.object->transform()->Find(st.text);
                if (!t)
                    throw DriverError("unknown path " + Q(path) + ": " + Q(shown) + " has no child " +
                                      Q(st.text));
                // Drops the component, so a following field is searched among the child's own
                // components.
                cur = {t->gameObject(), nullptr, {}};
                shown += "/" + st.text;
                break;
            }
            case Step::Field: {
                // The component the path named first, then the object's components in order.
                Component* owner = nullptr;
                const FieldInfo* f = nullptr;
                if (cur.component) {
                    owner = cur.component;
                    f = owner->Type().FindField(st.text);
                }
                if (!f)
                    for (auto& c : cur.object->components()) {
                        if (c->IsDestroyed()) continue;
                        if ((f = c->Type().FindField(st.text))) {
                            owner = c.get();
                            break;
                        }
                    }
                if (!f)
                    throw DriverError("unknown path " + Q(path) + ": no component of " + Q(shown) +
                                      " has a field " + Q(st.text));
                std::string fieldName = owner->Type().name + "." + st.text;
                if (!f->follow)
                    throw DriverError("bad path " + Q(path) + ": field " + fieldName + " is not a reference");
                // Looks ahead, because a list field needs its index before the reference can be
                // followed.
                bool indexed = s + 1 < steps.size() && steps[s + 1].kind == Step::Index;
                if (IsList(*f) && !indexed)
                    throw DriverError("bad path " + Q(path) + ": field " + fieldName + " is a list; add [i]");
                if (!IsList(*f) && indexed)
                    throw DriverError("bad path " + Q(path) + ": field " + fieldName + " is not a list");
                int idx = indexed ? steps[s + 1].index : -1;
                shown += "." + st.text;
                if (indexed) {
                    size_t n = f->get(*owner).size();
                    shown += "[" + std::to_string(idx) + "]";
                    // Parse refused negative indexes, so the cast keeps the value. With 4 entries,
                    // [3] is the last valid one.
                    if (size_t(idx) >= n)
                        throw DriverError("unknown path " + Q(path) + ": " + Q(shown) + " is out of range (" +
                                          std::to_string(n) + " entries)");
                    ++s;
                }
                Object* o = f->follow(*owner, idx);
                if (!o) throw DriverError("unknown path " + Q(path) + ": " + Q(shown) + " is null");
                // A component reference sets both object and component, so the next field starts
                // at that component; an object reference clears it.
                if (auto* c = dynamic_cast<Component*>(o))
                    cur = {c->gameObject(), c, {}};
                else if (auto* g = dynamic_cast<GameObject*>(o))
                    cur = {g, nullptr, {}};
                else
                    throw DriverError("unknown path " + Q(path) + ": " + Q(shown) + " names no object");
                break;
            }
            case Step::Index:  // consumed with its field
                break;
        }
    }
    // Set last, because the steps assign cur as a whole and would clear it.
    cur.path = std::string(path);
    return cur;
}

}  // namespace loo
