#include "platform/gui/Help.h"

#include "platform/Streams.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Strings.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString AnchorStart = "<a name=\"";

class THelpWindow : public QDialog {
public:
    THelpWindow(QString html, QWidget* owner) : QDialog(owner), Html(std::move(html)) {
        setObjectName("HelpWindow");
        setWindowTitle(QApplication::applicationName() + " Help");
        setAttribute(Qt::WA_DeleteOnClose);
        resize(560, 520);

        Browser->setOpenLinks(false);
        Browser->document()->setDocumentMargin(14);
        connect(Browser, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& link) { ShowPage(link.fragment()); });

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
        buttons->addButton(NewButton("ContentsButton", "Contents", this, [this] { ShowPage({}); }),
                           QDialogButtonBox::ResetRole);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Browser);
        layout->addWidget(buttons);
    }

    // An anchor that the file lacks leads to the contents.
    void ShowPage(const QString& anchor) {
        const auto start = std::max<qsizetype>(Html.indexOf(AnchorStart + anchor + '"'), 0);
        // Topics may share a page by standing on one line.
        const auto end = Html.indexOf(AnchorStart, Html.indexOf('\n', start));
        Browser->setHtml(Html.mid(start, end < 0 ? -1 : end - start));
    }

private:
    QString Html;
    QTextBrowser* Browser = Named<QTextBrowser>("Browser");
};

void ShowHelp(const QString& anchor, QWidget* owner) {
    auto file = TFileStream::Open(HelpFile);
    std::vector<std::uint8_t> html(file.Size());
    file.ReadBuffer(html);

    for (auto* window : QApplication::topLevelWidgets())
        if (dynamic_cast<THelpWindow*>(window))
            window->close();

    auto* window = new THelpWindow(ToQString(TextOf(html)), owner);
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        QObject::connect(dialog, &QDialog::finished, window, &QWidget::close);
    window->ShowPage(anchor);
    window->show();
}

} // namespace

void ShowHelpContents(QWidget* front) {
    ShowHelp({}, front);
}

void ShowHelpTopic(int context, QWidget* front) {
    ShowHelp(QString::number(context), front);
}
