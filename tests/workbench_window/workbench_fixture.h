#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "workbench/window/cryptogram_board.h"
#include "workbench/window/window.h"

// Cryptograms the command line made with known grilles (encrypt --seed).
namespace sample {
// N = 3, one block: "meet me at the old mill at noon".
inline const QString small_cryptogram = QStringLiteral("t_nomi_othmnleeelt__matm__20oce_ldab");
inline const QString small_key = QStringLiteral("000000000010011001010001000000110010");
// N = 5, one block: "the quick brown fox jumps over the lazy dog near the river bank".
inline const QString cryptogram = QStringLiteral(
    "thjhpe_r_ovzerert_q0iA_thuiveckrw__beaj_lb4anzmkzrkeoy_wzduz6on5_figo2ix_844el_jn87egnu3a2"
    "nmrxp_9tsr");
inline const QString key = QStringLiteral(
    "100100000000001001100000011001100100000001000000010010010000001011001001100000010000001000"
    "0100100010");
// N = 10, two blocks: a long English sentence, for a crack that runs long enough to stop.
inline const QString large_cryptogram = QStringLiteral(
    "hheeit__n_euwsasss__swie__htaethead__sboewasn_o_nos_ttfh_daitnh_eg_repko_bnfoe_tsisefm_ict_"
    "howaesr_oe_f_bes_us_wtlhi_eief_e_its_wpat__wwresre__inatahs_get_llwho__rgsote_f__epohof_ptio"
    "oceimh_ngi_edtsi_ro__fw_iinteac_ctrs_wthase_to_t__whiendetheulre__avoifeag_ty_dietn__we_spoa"
    "ef__weiwrrweias_th__allse_g_dwomso_iit_eeaw_ahasnd_so_tg_hdnier_voe_afg_ecelige_ot_trfy_thhf"
    "hieotn_igt___wothaboesefr_lorti_syk3bwa5ohy3kq1hd092xelfAjbj0e8rq29sy3p0ucnplckyveoxvkedtp5"
    "cw8t5h7dmpopbk4tbdtAmd9gumbqvnyg1e6Ac95cjbdyiy1epdsok2ngpeffg1x6iAdcx9u9AyApAAt6vwovm341q57n"
    "A0krmg6yccxtlmzw3m5toeAl1i5xrruwe62uvpvf8ifui4kw50cptx8wurq928riw6mn3d6qylihz8xjni3hwwlm6sz5"
    "olhp72b60objl9huvuztlodfzlkmvo8l14v1u3lzfryyd0g4jc8lihe5emdmAwo06w7evjw1t2n2f7hkdyoA89A4qo86"
    "d7ih0h5nev16mfqgr1zfg07t18hhdpoki3udpzvcf31mqlq7tjhy6v76jg3rlthkf9");
}  // namespace sample

// Generous upper bounds for waiting on a crack's signals on a loaded machine.
inline constexpr int crack_timeout_ms = 120'000;

// One real workbench window, shown on the offscreen screen, with no file dialog or question
// box: the tests answer them.
class WorkbenchFixture {
public:
    WorkbenchFixture() : window(std::make_unique<velmar::workbench::Window>()) {
        window->set_unsaved_question([] { return QMessageBox::Discard; });
        // A crack's result replaces the board's grille unless a test answers otherwise.
        window->set_replace_question([](const QString&) { return QMessageBox::Yes; });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window did not show");
    }

    template <typename Control>
    Control* find(const char* name) const {
        auto* control = window->findChild<Control*>(QString::fromLatin1(name));
        if (!control) qFatal("no control named %s", name);
        return control;
    }

    void click(const char* button) const {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
    }

    // Pastes the text into the cryptogram editor and uses it.
    void use_cryptogram(const QString& text) const {
        auto* editor = find<QPlainTextEdit>("cryptogram_edit");
        editor->setPlainText(text);
        click("use_cryptogram_button");
    }

    QAbstractItemView* board_view() const { return find<QAbstractItemView>("board_view"); }
    velmar::workbench::CryptogramBoard& board() const { return window->board(); }

    QColor colour(int row, int column) const {
        return board().data(board().index(row, column), Qt::BackgroundRole).value<QColor>();
    }
    QColor colour(int cell) const {
        return colour(cell / board().columnCount(), cell % board().columnCount());
    }

    // Clicks a cell of the board where the view shows it.
    void click_cell(int row, int column) const {
        QAbstractItemView* view = board_view();
        const QRect rect = view->visualRect(board().index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    int cells_in(const QColor& wanted) const {
        int count = 0;
        for (int r = 0; r < board().rowCount(); ++r)
            for (int c = 0; c < board().columnCount(); ++c)
                count += colour(r, c) == wanted ? 1 : 0;
        return count;
    }

    QString message() const { return find<QLabel>("message_label")->text(); }

    std::unique_ptr<velmar::workbench::Window> window;
};
