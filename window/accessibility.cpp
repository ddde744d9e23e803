#include "window/accessibility.h"

#include <QWidget>

#include "window/control_names.h"
#include "window/header_images.h"

namespace velmar {

namespace {

struct Description {
    const char* object;
    // It stays empty where the control's own text already names it: a button's
    // caption, a counter's changing text.
    QString name;
    QString description;
};

}  // namespace

void describe_controls(QWidget& window) {
    const Description descriptions[] = {
        {control_name::title_label, {}, QStringLiteral("The program's heading")},
        {control_name::size_label,
         {},
         QStringLiteral("The grille size N chosen below: the board of a run has 2N by 2N cells")},
        {control_name::speed_label,
         {},
         QStringLiteral("The animation speed chosen below, 1 to 100; 100 shows every step at "
                        "once")},
        {control_name::source_label,
         {},
         QStringLiteral("The number of characters in the source text, and the most a grille "
                        "of the chosen size holds")},
        {control_name::key_label, {}, QStringLiteral("The number of characters in the key")},
        {control_name::cryptogram_label,
         {},
         QStringLiteral("The number of characters in the cryptogram")},
        {control_name::size_slider, QStringLiteral("Size of the little grilles"),
         QStringLiteral("Grille size N, 2 to 15: the board has 2N by 2N cells and holds 4 N "
                        "squared characters")},
        {control_name::speed_slider, QStringLiteral("Animation speed"),
         QStringLiteral("1 to 100: each animation step waits longer the lower the speed; 100 "
                        "does not wait")},
        {control_name::source_field, QStringLiteral("Source text"),
         QStringLiteral("The text to encrypt, at most 4 N squared characters; after a "
                        "decryption, the text read back")},
        {control_name::encrypt_button,
         {},
         QStringLiteral("Builds a random grille and writes the source text through it, "
                        "animated on the board")},
        {control_name::decrypt_button,
         {},
         QStringLiteral("Reads the text back out of the cryptogram through the grille of the "
                        "key, animated on the board")},
        {control_name::key_field, QStringLiteral("Key for cryptogram"),
         QStringLiteral("One character for each cell of the board in row order: 1 for a hole, "
                        "0 for a covered cell")},
        {control_name::cryptogram_field, QStringLiteral("Cryptogram/Encrypted text"),
         QStringLiteral("The filled board read row by row")},
        {control_name::board, QStringLiteral("Board"),
         QStringLiteral("The cells on which each run is shown step by step: numbers while a "
                        "grille is built, covered cells and holes, then the letters")},
        {control_name::author_image,
         QString(author_credit).replace(QLatin1Char('\r'), QStringLiteral(", ")), author_tooltip},
        {control_name::version_image, version_caption(), {}},
    };
    for (const Description& entry : descriptions) {
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(entry.object));
        if (!control) continue;
        if (!entry.name.isEmpty()) control->setAccessibleName(entry.name);
        if (!entry.description.isEmpty()) control->setAccessibleDescription(entry.description);
    }
}

}  // namespace velmar
