/*
 * Turns spaces into underscores and pads short texts with random characters.
 */
#include "engine/padding.h"

#include <algorithm>

namespace velmar {

std::u16string padded_to_length(std::u16string_view source, std::size_t length,
                                RandomSource& random, std::u16string_view filler) {
    std::u16string text(source);
    std::replace(text.begin(), text.end(), u' ', u'_');
    if (text.size() < length) text.reserve(length);
    // Each missing character costs one draw: 14 characters with length 16 take two.
    while (text.size() < length)
        text += filler[static_cast<std::size_t>(random.uniform(static_cast<int>(filler.size())))];
    return text;
}

}  // namespace velmar
