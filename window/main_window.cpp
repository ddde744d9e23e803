#include "window/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QUrl>

#include "engine/commands.h"
#include "engine/size_rule.h"
#include "window/accessibility.h"
#include "window/control_layout.h"
#include "window/header_images.h"
#include "window/memo_field.h"
#include "window/source_field.h"
#include "window/text_conversion.h"
#include "window/widgets/message_box.h"

namespace velmar {

namespace {

// The layout's fonts by name, each with the font that stands in for it where it
// is missing.
QFont layout_font(const QString& family, const QString& stand_in, int points) {
    QFont font;
    font.setFamilies({family, stand_in});
    font.setPointSize(points);
    return font;
}

QFont tahoma(int points) {
    return layout_font(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), points);
}

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// While a run runs, the commands and the size setting are disabled and the
// fields only let their text be selected; the speed stays live. Everything comes
// back however the run ends.
class MainWindow::RunGuard {
public:
    explicit RunGuard(MainWindow& window) : window_(window) {
        window_.run_in_progress_ = true;
        window_.pacer_.start();
        guard(true);
    }
    ~RunGuard() {
        guard(false);
        window_.run_in_progress_ = false;
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    void guard(bool running) {
        window_.encrypt_button_->setEnabled(!running);
        window_.decrypt_button_->setEnabled(!running);
        window_.size_slider_->setEnabled(!running);
        window_.source_field_->setReadOnly(running);
        window_.key_field_->setReadOnly(running);
        window_.cryptogram_field_->setReadOnly(running);
    }

    MainWindow& window_;
};

MainWindow::MainWindow(RandomSource* random, PacerClock* clock, QWidget* parent)
    : QWidget(parent), cipher_(random), pacer_(clock) {
    build_controls();
    describe_controls(*this);
    show_initial_state();
}

void MainWindow::build_controls() {
    setObjectName(QString::fromLatin1(control_name::window));
    setWindowTitle(QStringLiteral("Velmar grille"));
    setFont(tahoma(8));
    resize(design_client);

    // Each control starts with its layout text, which show_initial_state replaces.
    auto label = [this](const char* name, const QString& text) {
        auto* widget = named(new QLabel(text, this), name);
        widget->adjustSize();
        return widget;
    };
    title_label_ =
        label(control_name::title_label, QStringLiteral("Encryptor \u00ABVelmar grille\u00BB"));
    title_label_->setFont(
        layout_font(QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif"), 20));
    title_label_->adjustSize();
    size_label_ = label(control_name::size_label, QStringLiteral("label_table_width"));
    speed_label_ = label(control_name::speed_label, QStringLiteral("label_animation_speed"));
    source_label_ = label(control_name::source_label, QStringLiteral("label_source_text"));
    key_label_ = label(control_name::key_label, QStringLiteral("Label_key_text"));
    cryptogram_label_ =
        label(control_name::cryptogram_label, QStringLiteral("Label_kriptogramma_text"));

    author_image_ = named(new ClickableImage(this), control_name::author_image);
    author_image_->setCursor(Qt::PointingHandCursor);
    author_image_->setToolTip(author_tooltip);
    version_image_ = named(new QLabel(this), control_name::version_image);

    named(&board_view_, control_name::board);
    board_view_.setFont(
        layout_font(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), 10));
    board_view_.setModel(&board_model_);

    auto slider = [this](const char* name, int minimum, int maximum) {
        auto* widget = named(new QSlider(Qt::Horizontal, this), name);
        widget->setRange(minimum, maximum);
        widget->setValue(minimum);
        widget->setTickPosition(QSlider::NoTicks);
        widget->setPageStep(2);
        return widget;
    };
    size_slider_ = slider(control_name::size_slider, 2, 15);
    speed_slider_ = slider(control_name::speed_slider, 1, 100);

    source_field_ = named(new SourceField(this), control_name::source_field);
    source_field_->setFont(tahoma(10));
    source_field_->set_program_text(QStringLiteral("edit_source_text"));

    auto button = [this](const char* name, const QString& text) {
        auto* widget = named(new QPushButton(text, this), name);
        widget->setAutoDefault(false);
        widget->setDefault(false);
        return widget;
    };
    encrypt_button_ = button(control_name::encrypt_button, QStringLiteral("Encrypt"));
    decrypt_button_ = button(control_name::decrypt_button, QStringLiteral("Decrypt"));

    cryptogram_field_ = named(new MemoField(this), control_name::cryptogram_field);
    cryptogram_field_->setPlainText(QStringLiteral("edit_kriptogramma_text"));
    key_field_ = named(new MemoField(this), control_name::key_field);
    key_field_->setPlainText(QStringLiteral("edit_key_text"));

    for (const LayoutEntry& entry : control_layout())
        placement_.add(findChild<QWidget*>(QString::fromLatin1(entry.object_name)), entry.design,
                       entry.anchors, entry.sized_to_content);
    placement_.apply(size());

    for (QLabel* image : {static_cast<QLabel*>(author_image_), version_image_})
        image->setFocusPolicy(Qt::NoFocus);
    QWidget* tab_order[] = {&board_view_,    size_slider_,    speed_slider_,     source_field_,
                            encrypt_button_, decrypt_button_, cryptogram_field_, key_field_};
    for (std::size_t i = 1; i < std::size(tab_order); ++i)
        setTabOrder(tab_order[i - 1], tab_order[i]);
    board_view_.setFocus();

    raise_change_events(size_slider_, &MainWindow::on_size_changed);
    raise_change_events(speed_slider_, &MainWindow::on_speed_changed);
    connect(source_field_, &QLineEdit::textChanged, this, &MainWindow::on_source_changed);
    connect(key_field_, &QPlainTextEdit::textChanged, this, &MainWindow::on_key_changed);
    connect(cryptogram_field_, &QPlainTextEdit::textChanged, this,
            &MainWindow::on_cryptogram_changed);
    connect(author_image_, &ClickableImage::clicked, this, &MainWindow::on_author_image_clicked);
    connect(encrypt_button_, &QPushButton::clicked, this, &MainWindow::on_encrypt_clicked);
    connect(decrypt_button_, &QPushButton::clicked, this, &MainWindow::on_decrypt_clicked);
}

void MainWindow::raise_change_events(QSlider* slider, void (MainWindow::*handler)()) {
    // A change of position raises the change event once, whoever makes it.
    connect(slider, &QSlider::valueChanged, this, handler);
    // Every move by the user raises it too, also one that leaves the position as
    // it was: a key or wheel step at an end stop, a thumb released where it
    // began. The handlers give the same result then. An action that does move
    // the slider raises it through valueChanged alone; the slider reports the
    // action before it takes the new position.
    connect(slider, &QSlider::actionTriggered, this, [this, slider, handler] {
        if (slider->sliderPosition() == slider->value()) (this->*handler)();
    });
    connect(slider, &QSlider::sliderReleased, this, handler);
}

void MainWindow::show_initial_state() {
    // The header images never change, so they are painted once, at the screen's
    // pixel ratio.
    const qreal ratio = devicePixelRatioF();
    author_image_->setPixmap(
        paint_header_image(author_image_->size(), author_credit, QColor(99, 99, 99), ratio));
    version_image_->setPixmap(
        paint_header_image(version_image_->size(), version_caption(), QColor(66, 66, 66), ratio));
    // The fields lose their layout texts; each change refreshes its counter.
    set_text(Field::cryptogram, {});
    set_text(Field::key, {});
    set_text(Field::source, {});
    // Setting the sliders runs their handlers, which size the board and set the
    // source limit and the counters.
    set_table_width(5);
    speed_slider_->setValue(93);
    // A slider already at its value runs no handler, so the source counter is
    // written here in any case.
    update_source_counter();
    // The window may shrink to the layout's minimum, less the frame that the
    // window manager adds around the client area.
    setMinimumWidth(minimum_outer.width() - frame_allowance.width());
    setMinimumHeight(minimum_outer.height() - frame_allowance.height());
}

void MainWindow::set_counter(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void MainWindow::on_size_changed() {
    const int n = size_slider_->value();
    set_counter(size_label_, QStringLiteral("Size of the little grilles (%1)").arg(n));
    source_field_->set_limit(source_limit_for(n));
    if (!apply_table_width(*this, n)) on_source_changed();
}

void MainWindow::on_speed_changed() {
    set_counter(speed_label_, QStringLiteral("Animation speed (%1)").arg(speed_slider_->value()));
}

void MainWindow::update_source_counter() {
    set_counter(source_label_, QStringLiteral("Source text (%1 of %2)")
                                   .arg(source_field_->text().size())
                                   .arg(source_field_->limit()));
}

void MainWindow::on_source_changed() {
    update_source_counter();
}

void MainWindow::on_key_changed() {
    set_counter(key_label_,
                QStringLiteral("Key for cryptogram (%1)").arg(key_field_->crlf_length()));
}

void MainWindow::on_cryptogram_changed() {
    set_counter(
        cryptogram_label_,
        QStringLiteral("Cryptogram/Encrypted text (%1)").arg(cryptogram_field_->crlf_length()));
}

void MainWindow::on_author_image_clicked() {
    // Without a browser this fails quietly; nothing in the window depends on it.
    QDesktopServices::openUrl(QUrl(author_address));
}

void MainWindow::on_encrypt_clicked() {
    if (run_in_progress_) return;
    auto warning = encryption_refusal(*this);
    if (!warning) warning = line_break_refusal(*this);
    if (warning) {
        show_warning(this, to_qstring(*warning));
        return;
    }
    RunGuard guard(*this);
    (void)cipher_.encrypt(*this);
}

void MainWindow::on_decrypt_clicked() {
    if (run_in_progress_) return;
    if (auto warning = decryption_refusal(*this)) {
        show_warning(this, to_qstring(*warning));
        return;
    }
    RunGuard guard(*this);
    (void)cipher_.decrypt(*this);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placement_.apply(size());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run stops at its next step and touches no board after it; the window
    // closes now rather than when the run would have ended.
    if (run_in_progress_) pacer_.stop();
    QWidget::closeEvent(event);
}

}  // namespace velmar
