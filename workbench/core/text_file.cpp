#include "workbench/core/text_file.h"

#include "text/normalization.h"
#include "text/utf8.h"

namespace velmar::workbench {

std::optional<std::u16string> text_file_text(std::string_view bytes) {
    std::size_t bad_byte = 0;
    const auto decoded = text::decode_utf8(text::without_byte_order_mark(bytes), bad_byte);
    if (!decoded) return std::nullopt;
    return text::nfc(*decoded);
}

}  // namespace velmar::workbench
