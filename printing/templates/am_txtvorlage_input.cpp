/*
 * Builds an input form at run time from name=default lines and writes the entered texts back into
 * the same list. The constructor sets up the fixed parts, a scroll area above a button bar;
 * Execute adds the fields, runs the dialog modally and rebuilds the lines. A field is tied to its
 * line by index, so the list must keep its length and order while the dialog is open.
 */
#include "printing/templates/am_txtvorlage_input.h"

#include "base/text/string_tokens.h"
#include "framework/report/report_font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFieldLeft = 120;
constexpr int kFieldTop = 10;

} // namespace

Tam_TXTVorlage_Input::Tam_TXTVorlage_Input(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bitte geben Sie folgende Werte ein:"));
    resize(349, 240);
    QFont dialogFont(QuyReportFontFamily(QStringLiteral("MS Sans Serif")));
    dialogFont.setPointSize(8);
    setFont(dialogFont);

    sc = new QScrollArea(this);
    sc->setObjectName(QStringLiteral("sc"));
    sc->setFrameShape(QFrame::NoFrame);
    sc->setWidgetResizable(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(29);
    Button1 = new QPushButton(QStringLiteral("Speichern"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Abbruch"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sc, 1);
    layout->addWidget(Panel1);
}

bool Tam_TXTVorlage_Input::Execute(QStringList* list)
{
    if (!list)
        return false;
    // Gives sc its real width before the dialog is first shown; the field widths below are
    // computed from it.
    layout()->activate();
    auto* content = new QWidget;
    const int width = sc->width();
    // Lines without a name keep a null entry, which the loop after exec uses to leave them
    // unchanged.
    QList<QLineEdit*> fields(list->size(), nullptr);
    QWidget* previous = nullptr;
    int top = kFieldTop;
    for (qsizetype i = 0; i < list->size(); ++i) {
        const QString name = QuyGetToken(list->at(i), QLatin1Char('='), 0);
        if (name.isEmpty())
            continue;
        auto* field = new QLineEdit(QuyTextAfterNthChar(list->at(i), QLatin1Char('='), 1), content);
        field->setProperty("tag", int(i));
        field->setGeometry(kFieldLeft, top, width - kFieldLeft - 5, field->sizeHint().height());
        auto* label = new QLabel(name, content);
        label->adjustSize();
        // Labels end 5 pixels before the fields: a label 60 wide starts at 120 - 5 - 60 = 55.
        label->move(kFieldLeft - 5 - label->width(), top + (field->height() - label->height()) / 2);
        label->setBuddy(field);
        if (previous)
            QWidget::setTabOrder(previous, field);
        previous = field;
        fields[i] = field;
        top += field->height() + 2;
    }
    // The content has no layout and sc does not resize it, so its size must be set by hand for
    // scrolling to work.
    content->resize(width, top);
    // The scroll area takes ownership and deletes the content of an earlier call. The fields
    // therefore still exist after exec returns.
    sc->setWidget(content);
    const bool saved = exec() == QDialog::Accepted;
    for (qsizetype i = 0; i < list->size(); ++i)
        if (fields[i])
            (*list)[i] = QuyGetToken(list->at(i), QLatin1Char('='), 0) + QLatin1Char('=') +
                         fields[i]->text();
    return saved;
}
