// The page's core as JavaScript sees it (embind): each call takes the page's request object
// and answers {ok: true, text} with the JSON text, or {ok: false, message, usage} with the
// command line's message and whether it is a usage error. The crack runs through
// velmar_crack_start and velmar_crack_resume (crack_session.h), which the worker calls
// asynchronously: they yield to its event loop while the search runs.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <exception>

#include "toolkit/refusal.h"
#include "web/core/actions.h"
#include "web/core/crack_session.h"

namespace velmar::web {

namespace {

using emscripten::val;

val answer(const std::string& text) {
    val object = val::object();
    object.set("ok", true);
    object.set("text", text);
    return object;
}

val refusal(const std::string& message, bool usage) {
    val object = val::object();
    object.set("ok", false);
    object.set("message", message);
    object.set("usage", usage);
    return object;
}

// The request's fields as the page gave them: booleans as flags, arrays as repeated values,
// anything else as the text JavaScript's String() makes of it; a field undefined or null is
// left out.
std::vector<GivenField> fields_of(const val& request) {
    std::vector<GivenField> fields;
    if (request.isUndefined() || request.isNull()) return fields;
    const val keys = val::global("Object").call<val>("keys", request);
    const val as_text = val::global("String");
    const auto count = keys["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        GivenField field;
        field.name = keys[i].as<std::string>();
        const val value = request[field.name];
        if (value.isUndefined() || value.isNull()) continue;
        if (value.typeOf().as<std::string>() == "boolean") {
            field.flag = value.as<bool>();
        } else if (val::global("Array").call<bool>("isArray", value)) {
            const auto items = value["length"].as<unsigned>();
            for (unsigned j = 0; j < items; ++j)
                field.values.push_back(as_text(value[j]).as<std::string>());
        } else {
            field.values.push_back(as_text(value).as<std::string>());
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

// Runs `work`, which returns the JSON text, and answers as above.
template <typename Work>
val answered(Work&& work) {
    try {
        return answer(work());
    } catch (const toolkit::UsageError& e) {
        return refusal(e.message, true);
    } catch (const toolkit::Refused& e) {
        return refusal(e.message, false);
    } catch (const std::exception& e) {
        return refusal(e.what(), false);
    }
}

val run(const std::string& action, const val& request) {
    const std::vector<GivenField> fields = fields_of(request);
    return answered([&] { return run_action(action, fields); });
}

val prepare_crack(const val& request) {
    const std::vector<GivenField> fields = fields_of(request);
    return answered([&] {
        crack_session().prepare(fields);
        return std::string();
    });
}

val resumable_crack() {
    return answered([] {
        crack_session().check_resumable();
        return std::string();
    });
}

val crack_answer() {
    const CrackAnswer& last = crack_session().answer();
    if (last.refused) return refusal(last.text, last.usage);
    return answer(last.text);
}

std::string languages() {
    return languages_json();
}

}  // namespace

}  // namespace velmar::web

EMSCRIPTEN_BINDINGS(velmar_core) {
    emscripten::function("languages", &velmar::web::languages);
    emscripten::function("run", &velmar::web::run);
    emscripten::function("prepareCrack", &velmar::web::prepare_crack);
    emscripten::function("resumableCrack", &velmar::web::resumable_crack);
    emscripten::function("crackAnswer", &velmar::web::crack_answer);
}
