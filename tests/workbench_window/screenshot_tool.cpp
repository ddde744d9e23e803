// Starts the real workbench window and saves three pictures of it into a folder, for the
// README (scripts/workbench-screenshots.sh runs it under Xvfb); not part of the program:
//   workbench-diagnosis.png  a faulty key diagnosed on the board
//   workbench-crack.png      the solver at work, with the live plot
//   workbench-solved.png     the cryptogram read, with the other readings
// With "odd" after the folder it saves only workbench-odd.png: a 9 x 9 board, its centre cut
// out and read last, one group still without a hole.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "window/widgets/theme.h"
#include "workbench/window/window.h"

namespace {

using velmar::workbench::Window;

// An English text through a seeded grille of size n, padded with the window's filler.
QString sample_cryptogram(int n) {
    std::u16string text =
        u"it was the best of times it was the worst of times it was the age of wisdom it was "
        u"the age of foolishness it was the epoch of belief it was the epoch of incredulity it "
        u"was the season of light it was the season of darkness it was the spring of hope it "
        u"was the winter of despair we had everything before us";
    const std::size_t room = static_cast<std::size_t>(4 * n * n) - 20;
    while (text.size() < room)
        text += u" " + text;
    text.resize(std::min(text.size(), room));
    velmar::Mt19937Random random(1859);
    const velmar::analysis::Grille grille = velmar::analysis::random_grille(n, random);
    const std::u16string padded = velmar::analysis::padded_text(text, grille, random);
    return QString::fromStdU16String(velmar::analysis::encrypt(grille, {}, padded));
}

// An English text through a seeded grille of side 9 with its centre cut out, read last, and
// that grille as a bits key with group 4's hole closed.
struct OddSample {
    QString cryptogram;
    QString key;
};

OddSample odd_sample() {
    const std::u16string text = u"meet_me_by_the_old_mill_at_noon_and_bring_the_map_of_the_river";
    velmar::Mt19937Random random(1859);
    const velmar::analysis::Grille grille =
        velmar::analysis::random_grille_of_side(9, random, true);
    const std::u16string padded = velmar::analysis::padded_text(text, grille, random);
    velmar::analysis::Convention convention;
    convention.centre = velmar::analysis::Centre::last;
    OddSample sample{
        QString::fromStdU16String(velmar::analysis::encrypt(grille, convention, padded)), {}};
    const velmar::analysis::Group group = velmar::analysis::board_groups_of_side(9)[4];
    for (int cell = 0; cell < grille.cell_count(); ++cell) {
        const bool in_group =
            std::find(group.cells.begin(), group.cells.end(), cell) != group.cells.end();
        sample.key += grille.is_hole(cell) && !in_group ? u'1' : u'0';
    }
    return sample;
}

bool save(Window& window, const QDir& folder, const char* name) {
    window.repaint();
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || shot.width() < 10) shot = window.grab();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

template <typename Control>
Control* control(const Window& window, const char* name) {
    return window.findChild<Control*>(QString::fromLatin1(name));
}

void use_cryptogram(Window& window, const QString& text) {
    control<QPlainTextEdit>(window, "cryptogram_edit")->setPlainText(text);
    QTest::mouseClick(control<QPushButton>(window, "use_cryptogram_button"), Qt::LeftButton);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool odd_only = argc == 3 && QByteArray(argv[2]) == "odd";
    if (argc != 2 && !odd_only) {
        std::fprintf(stderr, "usage: %s FOLDER [odd]\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    velmar::apply_theme(app);
    Window window;
    window.set_unsaved_question([] { return QMessageBox::Discard; });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(window.size().boundedTo(screen->availableGeometry().size()));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not show on the screen\n");
        return 1;
    }

    if (odd_only) {
        const OddSample sample = odd_sample();
        use_cryptogram(window, sample.cryptogram);
        auto* centre = control<QComboBox>(window, "centre_combo");
        centre->setCurrentIndex(1);
        emit centre->activated(1);
        control<QLineEdit>(window, "key_edit")->setText(sample.key);
        QTest::mouseClick(control<QPushButton>(window, "apply_key_button"), Qt::LeftButton);
        return save(window, folder, "workbench-odd.png") ? 0 : 1;
    }

    // A key of size 5 with one hole too many: its group is read twice.
    use_cryptogram(window, QStringLiteral("thjhpe_r_ovzerert_q0iA_thuiveckrw__beaj_lb4anzmkzrk"
                                          "eoy_wzduz6on5_figo2ix_844el_jn87egnu3a2nmrxp_9tsr"));
    control<QLineEdit>(window, "key_edit")
        ->setText(QStringLiteral("10010000000000100110000001100110010000000100000001001001"
                                 "00000010110010011000000100000010000100100011"));
    QTest::mouseClick(control<QPushButton>(window, "apply_key_button"), Qt::LeftButton);
    if (!save(window, folder, "workbench-diagnosis.png")) return 1;

    // A crack of size 15, pictured after a second of polls that showed a grille, then stopped.
    use_cryptogram(window, sample_cryptogram(15));
    auto* language = control<QComboBox>(window, "language_combo");
    const int english = language->findText(QStringLiteral("English"));
    language->setCurrentIndex(english);
    emit language->activated(english);
    control<QSpinBox>(window, "seed_spin")->setValue(3);
    control<QSpinBox>(window, "threads_spin")->setValue(2);
    QSignalSpy progressed(&window, &Window::crack_progressed);
    QSignalSpy finished(&window, &Window::crack_finished);
    QTest::mouseClick(control<QPushButton>(window, "crack_button"), Qt::LeftButton);
    while (progressed.count() < 30 && finished.isEmpty())
        if (!progressed.wait(120'000)) break;
    if (!save(window, folder, "workbench-crack.png")) return 1;
    QTest::mouseClick(control<QPushButton>(window, "stop_button"), Qt::LeftButton);
    if (finished.isEmpty() && !finished.wait(120'000)) {
        std::fprintf(stderr, "the crack did not stop\n");
        return 1;
    }

    // A crack of size 10 run to its end, with its readings.
    use_cryptogram(window, sample_cryptogram(10));
    finished.clear();
    QTest::mouseClick(control<QPushButton>(window, "crack_button"), Qt::LeftButton);
    if (!finished.wait(300'000)) {
        std::fprintf(stderr, "the crack did not end\n");
        return 1;
    }
    return save(window, folder, "workbench-solved.png") ? 0 : 1;
}
