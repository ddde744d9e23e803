// What leaves the window: the key, the text and the report on the clipboard, the printed
// sheet, the work's file; and what comes in from files.
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>

#include "solver/bounded_read.h"
#include "toolkit/crack_json.h"
#include "window/print/grille_sheet.h"
#include "window/print/saved_file.h"
#include "workbench/core/text_file.h"
#include "workbench/window/cryptogram_edit.h"
#include "workbench/window/reading_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

namespace {

// The file's text (see text_file_text), or why it cannot be taken as text. The bound is counted
// while reading: a device or a link to one has no size to check first.
std::variant<QString, std::string> read_text_file(const QString& path, qint64 largest) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    // The bound comes in as a signed qint64, while the reader and the message built from it want
    // an unsigned size, so callers must pass a bound that is not negative.
    const auto most = static_cast<std::size_t>(largest);
    const solver::BoundedRead read = solver::read_bounded(path.toStdString(), most);
    switch (read.fault) {
        case solver::BoundedRead::Fault::none:
            break;
        case solver::BoundedRead::Fault::too_large:
            return "The file " + name + " is larger than " + solver::bound_text(most) +
                   "; this is no cryptogram or work file.";
        case solver::BoundedRead::Fault::directory:
            return "Cannot open " + name + ": it is a directory, not a file.";
        case solver::BoundedRead::Fault::cannot_open:
        case solver::BoundedRead::Fault::cannot_read:
            return "Cannot read " + name + ": " + read.reason + ".";
    }
    // The result holds either the decoded text or a fault. The fault is only the rest of a
    // sentence: it is set after the file's name and closed with a full stop, so its wording must
    // fit there.
    auto text = decode_text_file(read.bytes);
    if (const auto* fault = std::get_if<std::string>(&text))
        return "The file " + name + " " + *fault + ".";
    return QString::fromStdU16String(std::get<std::u16string>(text));
}

}  // namespace

// Maps the position in the combo box to a notation, so the entries must stay in the order bits,
// numbers, digits from index 1. Index 0, and the -1 Qt gives when nothing is selected, mean that
// no notation is chosen.
std::optional<Notation> Window::chosen_notation() const {
    switch (notation_combo_->currentIndex()) {
        case 1:
            return Notation::bits;
        case 2:
            return Notation::numbers;
        case 3:
            return Notation::digits;
        default:
            return std::nullopt;
    }
}

void Window::on_copy_key() {
    if (!session_.has_cryptogram()) {
        refuse("There is no key yet: use a cryptogram first.");
        return;
    }
    // With no notation chosen the key is copied as bits.
    const Notation notation = chosen_notation().value_or(Notation::bits);
    const auto key = session_.key_text(notation);
    // The refusal depends on the notation that failed, and for numbers also on whether the grille
    // has a centre. Whatever is not digits gets a numbers message, so a further notation that can
    // fail needs a branch of its own.
    if (!key) {
        refuse(notation == Notation::digits
                   ? "The digits notation needs a valid grille: every group one hole."
               : session_.has_centre()
                   ? "The numbers notation needs one hole in every group, and the centre "
                     "if it is cut out."
                   : "The numbers notation needs exactly N² holes.");
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(*key));
    // A string_view need not end in a zero byte, so its size is handed over with its pointer.
    const std::string_view name = analysis::notation_name(notation);
    say(tr("Key copied in %1.")
            .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
}

void Window::on_copy_text() {
    if (!session_.has_cryptogram()) {
        refuse("There is no text yet: use a cryptogram first.");
        return;
    }
    // A grille with groups without hole: the letters read at their places, the others marked.
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(reading_text(session_)));
    say(tr("Text copied."));
}

void Window::on_copy_report() {
    if (!session_.report()) {
        refuse("There is no report yet: crack the cryptogram first.");
        return;
    }
    // The JSON is built from the session's last report together with language_told_, and made
    // compact before it is decoded as UTF-8 for the clipboard.
    const std::string report =
        toolkit::compact(toolkit::crack_json(*session_.report(), language_told_));
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(report.data(), static_cast<qsizetype>(report.size())));
    say(tr("Report copied as JSON."));
}

QString Window::choose_file(FileUse use) {
    // When choose_file_ is set it answers in place of the dialogs, and its path is returned as it
    // stands, with no suffix added. An empty path means for the callers that nothing was chosen,
    // and they then do nothing.
    if (choose_file_) return choose_file_(use);
    const QString work = tr("Workbench files (*.vgw)");
    switch (use) {
        case FileUse::open_text:
            return QFileDialog::getOpenFileName(this, tr("Open a text"), QString(),
                                                tr("Text files (*.txt);;All files (*)"));
        case FileUse::open_work:
            return QFileDialog::getOpenFileName(this, tr("Open work"), QString(), work);
        case FileUse::save_work: {
            QString path = QFileDialog::getSaveFileName(this, tr("Save work"), work_path_, work);
            // Only a name without a suffix gets one: "march" becomes "march.vgw", while
            // "march.txt" stays as typed. The empty path of a cancelled dialog must stay empty, or
            // it would turn into a file called ".vgw".
            if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".vgw");
            return path;
        }
        case FileUse::print: {
            QString path = QFileDialog::getSaveFileName(this, tr("Print to PDF"), QString(),
                                                        tr("PDF files (*.pdf)"));
            if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
                path += QStringLiteral(".pdf");
            return path;
        }
    }
    return {};
}

void Window::on_open_text() {
    const QString path = choose_file(FileUse::open_text);
    if (!path.isEmpty()) open_text_file(path);
}

bool Window::open_text_file(const QString& path) {
    // Nothing is read while a crack is running; the false comes back without a message.
    if (session_.cracking()) return false;
    auto read = read_text_file(path, max_text_file);
    if (const auto* refused = std::get_if<std::string>(&read)) {
        refuse(*refused);
        return false;
    }
    // The editor keeps what was typed in it unless the file's text is taken.
    if (!take_cryptogram(std::get<QString>(read).toStdU16String())) return false;
    cryptogram_edit_->show_text(std::get<QString>(read));
    return true;
}

// Why the grille on the board cannot be printed, as `print` refuses a key that is not a valid
// grille: its card could not work. Empty when it can.
std::string Window::print_refusal() const {
    // The checks run from the broadest to the finest. A grille without holes is caught before the
    // diagnosis, so the user is told how to open holes instead of getting a list of faults.
    if (!session_.has_cryptogram()) return "There is nothing to print yet: use a cryptogram first.";
    if (session_.grille().hole_count() == 0)
        return "There is no grille to print yet: open its holes by hand, with a key, a crib or "
               "a crack.";
    const analysis::KeyDiagnosis diagnosis = session_.diagnosis();
    if (diagnosis.valid()) return {};
    std::string faults;
    // Joins the faults with semicolons, the first one without a separator: two faults read "first;
    // second".
    for (const std::string& fault : analysis::key_faults(diagnosis))
        faults += (faults.empty() ? "" : "; ") + fault;
    return "The grille is not valid, so its card could not work: " + faults +
           ". Mend it to one hole in every group, then print.";
}

void Window::on_print() {
    // Checked before the file dialog, so that nobody picks a file for a grille that cannot be
    // printed. print_sheet checks again because it can be called with a path directly.
    if (const std::string refused = print_refusal(); !refused.empty()) {
        refuse(refused);
        return;
    }
    const QString path = choose_file(FileUse::print);
    if (!path.isEmpty()) print_sheet(path);
}

bool Window::print_sheet(const QString& path) {
    if (const std::string refused = print_refusal(); !refused.empty()) {
        refuse(refused);
        return false;
    }
    const Convention& convention = session_.convention();
    // The card as it lies on the first block, in its first position.
    const analysis::Grille card = session_.grille().turned(convention.start, convention.turn);
    print::SheetRequest request;
    request.grille.cells = card.side();
    // The holes are one flat list indexed by cell number. It must have its full size before the
    // loop assigns into it.
    request.grille.holes.resize(static_cast<std::size_t>(card.cell_count()));
    for (int cell = 0; cell < card.cell_count(); ++cell)
        request.grille.holes[static_cast<std::size_t>(cell)] = card.is_hole(cell);
    request.grille.turning = convention.turn == analysis::Turn::clockwise
                                 ? print::Turning::clockwise
                                 : print::Turning::counterclockwise;
    // True only when the centre is cut out and the convention also reads it last; a centre that is
    // not cut leaves it false whatever the convention says.
    request.grille.centre_read_last =
        card.centre_cut() && convention.centre == analysis::Centre::last;
    request.cryptogram = session_.cryptogram();
    request.creator = QStringLiteral("velmar-grille-workbench");
    if (auto failed = print::write_sheet(path, print::SheetFormat::pdf, request)) {
        refuse(*failed);
        return false;
    }
    say(tr("Printed to %1.").arg(QFileInfo(path).fileName()));
    return true;
}

void Window::on_save_work() {
    const QString path = choose_file(FileUse::save_work);
    if (!path.isEmpty()) save_work_file(path);
}

bool Window::save_work_file(const QString& path) {
    const std::string text = session_.save_text();
    // The callback counts as successful only if every byte was taken, so a short write is reported
    // as a failed save. A returned problem is the text to show; no value means the file was
    // written.
    if (auto problem = print::save_file(path, [&](QIODevice& file) {
            return file.write(text.data(), static_cast<qint64>(text.size())) ==
                   static_cast<qint64>(text.size());
        })) {
        refuse(*problem);
        return false;
    }
    // The session is marked as saved and the path remembered only after the write succeeded. Done
    // earlier, a failed save would make the work look saved, and save_if_wanted would no longer
    // ask about it.
    session_.mark_saved();
    work_path_ = path;
    setWindowModified(false);
    say(tr("Saved to %1.").arg(QFileInfo(path).fileName()));
    return true;
}

void Window::on_open_work() {
    // Stops before the dialog appears; open_work_file repeats the check for calls that bring their
    // own path.
    if (session_.cracking()) return;
    const QString path = choose_file(FileUse::open_work);
    if (!path.isEmpty()) open_work_file(path);
}

bool Window::open_work_file(const QString& path) {
    if (session_.cracking()) return false;
    auto read = read_text_file(path, max_text_file);
    if (const auto* refused = std::get_if<std::string>(&read)) {
        refuse(*refused);
        return false;
    }
    const std::string work = std::get<QString>(read).toStdString();
    // Work that is refused is refused before unsaved work is asked about (read once more
    // only when there is a question to ask).
    if (session_.modified()) {
        // The trial runs in a temporary Session, so the open work is untouched whether the file is
        // good or not.
        if (auto refused = Session().open_text(work)) {
            refuse(*refused);
            return false;
        }
        // False here means the user cancelled or the save did not succeed; in both cases the open
        // work stays.
        if (!save_if_wanted()) return false;
    }
    if (auto refused = session_.open_text(work)) {
        refuse(*refused);
        return false;
    }
    // From here on the window belongs to the new work. The path is set only once the session has
    // accepted the text, because save_if_wanted writes to work_path_ without asking for a name,
    // and a refused file must not become that target.
    work_path_ = path;
    cryptogram_edit_->show_text(QString::fromStdU16String(session_.cryptogram()));
    // The listed readings came from the work just replaced, so they go before the new session is
    // shown.
    readings_list_->clear();
    show_session();
    say(tr("Opened %1.").arg(QFileInfo(path).fileName()));
    return true;
}

// Asks what becomes of unsaved work; false when the user would rather keep it open.
bool Window::save_if_wanted() {
    // True tells the caller it may replace the work: nothing had changed, the user discarded the
    // changes, or the save succeeded.
    if (!session_.modified()) return true;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // When ask_unsaved_ is set it gives the answer in place of the message box.
    if (ask_unsaved_) {
        answer = ask_unsaved_();
    } else {
        answer = QMessageBox::question(
            this, tr("Unsaved work"), tr("The work has changed since it was saved. Save it?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    }
    if (answer == QMessageBox::Discard) return true;
    // Any answer but Discard or Save counts as Cancel, so closing the question loses nothing.
    if (answer != QMessageBox::Save) return false;
    // Work that already has a file is written back to it; otherwise a file is asked for. Backing
    // out of that choice gives an empty path and so false, as does a failed save, and the unsaved
    // work stays open.
    const QString path = work_path_.isEmpty() ? choose_file(FileUse::save_work) : work_path_;
    return !path.isEmpty() && save_work_file(path);
}

}  // namespace velmar::workbench
