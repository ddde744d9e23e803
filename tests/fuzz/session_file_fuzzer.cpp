// Opens arbitrary bytes as a workbench work file (.vgw) in a session that already holds some
// work, as the workbench's Open does, without any window. A file refused says why and leaves
// the session as it was; a file opened saves to a text that opens to the same work and saves
// to itself, and counts as saved.
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/invariant.h"
#include "workbench/core/session.h"

namespace {

using velmar::fuzz::check;
using velmar::workbench::Session;

// The work the session holds before each input: a board of size 2, a key, a lock and a crib.
constexpr std::string_view earlier_work =
    "velmar-grille-workbench 1\n"
    "cryptogram: TEHNIGHTISDARKXY\n"
    "size: 2\n"
    "turn: counterclockwise\n"
    "start: 1\n"
    "reverse: yes\n"
    "language: en\n"
    "key: 1000000000000000\n"
    "locks: 0:0\n"
    "crib: 4 IGHT\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Session session;
    check(!session.open_text(earlier_work), "the earlier work refused");
    const std::string before = session.save_text();

    if (const auto refused = session.open_text(text)) {
        check(!refused->empty(), "a refusal without a message");
        check(session.save_text() == before, "a refused file changed the session");
        check(!session.modified(), "a refused file marked the session modified");
        return 0;
    }
    check(!session.modified() && !session.can_undo(), "an opened file not as saved");
    const std::string saved = session.save_text();
    Session again;
    const auto reopened = again.open_text(saved);
    check(!reopened, reopened ? reopened->c_str() : "");
    check(again.save_text() == saved, "a saved file opens to other work");
    check(again.cryptogram() == session.cryptogram() && again.size() == session.size() &&
              again.grille() == session.grille() && again.cribs() == session.cribs() &&
              again.locked_groups() == session.locked_groups(),
          "a saved file opens to other work");
    return 0;
}
