#include "platform/gui/Application.h"

#include "platform/gui/Dialogs.h"
#include "platform/gui/Fonts.h"

#include <QFont>
#include <QProxyStyle>
#include <QStyleOption>

#include <array>
#include <csignal>

namespace {

constexpr int FrameMilliseconds = 16;

// Qt keeps referring to both for as long as the application lives.
int ArgumentCount = 1;
char** OnlyArgument(char* program) {
    static std::array<char*, 2> arguments{};
    arguments[0] = program;
    return arguments.data();
}

class TStyle : public QProxyStyle {
    // A list's check box is outlined in a darker shade of the window colour, which no dark list would show.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != PE_IndicatorItemViewItemCheck || !item)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        auto outlined = *item;
        outlined.palette.setColor(QPalette::Window, Qt::lightGray);
        QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
    }

    // Our own dialogs have no icons on their buttons, so Qt's have none either.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 0
                   : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

TApplication::TApplication(char* program, const QString& title)
    : QApplication(ArgumentCount, OnlyArgument(program)) {
    std::signal(SIGXFSZ, SIG_IGN); // a write over the size limit is to fail like any other
    setApplicationName(title);
    setStyle(new TStyle);
    auto formFont = font();
    formFont.setFamily(FontFamilyOf(DefaultFontName));
    setFont(formFont);
    SinceLastFrame.start();
}

TAnswer TApplication::MessageBox(const TMessage& message) {
    return MessageDialog(message);
}

std::optional<std::string> TApplication::ChooseFile(const TFileChoice& choice) {
    return TFileDialog{.Title = choice.Title,
                       .Filter = choice.Filter,
                       .InitialDir = choice.InitialDir,
                       .MayBeNew = choice.MayBeNew}
        .Execute();
}

std::optional<std::string> TApplication::ChooseDirectory(const std::string& start) {
    return SelectDirectory(start);
}

void TApplication::SetHourglass(bool shown) {
    if (shown)
        setOverrideCursor(Qt::WaitCursor);
    else
        restoreOverrideCursor();
}

void TApplication::ProcessMessages() {
    ProcessOncePerFrame(QEventLoop::AllEvents);
}

void TApplication::KeepPainting() {
    ProcessOncePerFrame(QEventLoop::ExcludeUserInputEvents);
}

void TApplication::ProcessOncePerFrame(QEventLoop::ProcessEventsFlags flags) {
    if (SinceLastFrame.elapsed() < FrameMilliseconds)
        return;
    processEvents(flags);
    SinceLastFrame.restart();
}

TApplication& Application() {
    return *static_cast<TApplication*>(QCoreApplication::instance());
}
