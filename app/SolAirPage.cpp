#include "SolAirPage.h"

#include "ResultColumns.h"
#include "ResultList.h"
#include "storage/PlainText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

TSolAirPage::TSolAirPage(TCalcDocument& doc) : TResultPageWidget(doc) {}

QTreeWidget* TSolAirPage::List() {
    EnsureBuilt();
    return FList;
}

void TSolAirPage::Build() {
    FSurfaceColourBox = new QComboBox;
    FSurfaceColourBox->addItems({QStringLiteral("Light"), QStringLiteral("Dark")});
    FSurfaceColourBox->setCurrentIndex(FDoc.SurfaceColour() == scDark ? 1 : 0);
    connect(FSurfaceColourBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { FDoc.SetSurfaceColour(index == 1 ? scDark : scLight); });
    auto* autoAmbient = new QPushButton(QStringLiteral("Auto Ambient"));
    autoAmbient->setToolTip(QStringLiteral("Make ambient profile from location"));
    connect(autoAmbient, &QPushButton::clicked, this, [this] { FDoc.AutoAmbient(); });
    auto* top = new QHBoxLayout;
    top->addWidget(PlainLabel(QStringLiteral("Surface Color")));
    top->addWidget(FSurfaceColourBox);
    top->addWidget(autoAmbient);
    top->addStretch();

    // Where the ambient column came from, beside the numbers that use it.
    FAmbientSource = PlainLabel(QString());
    FAmbientSource->setObjectName(QStringLiteral("AmbientSource"));
    // Wrapped, so the window keeps its width; a place name of any length is cut, whole in the tool tip.
    FAmbientSource->setWordWrap(true);

    FList = CreateResultList(ColumnCaptions(pgSolAir), 1);
    ConnectColumnClicks(FList, pgSolAir);
    AddResultControl(FList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addLayout(top);
    layout->addWidget(FAmbientSource);
    layout->addWidget(FList, 1);
    ShowSource();
}

void TSolAirPage::SolAirChanged() {
    if (!FList) return;
    FillResultList(FList, FDoc.SolAirRows());
    ShowSource();
}

// The colour and the ambient profile's source as the document holds them (a project read sets both).
void TSolAirPage::ShowSource() {
    const QSignalBlocker quiet(FSurfaceColourBox);
    FSurfaceColourBox->setCurrentIndex(FDoc.SurfaceColour() == scDark ? 1 : 0);
    const QString text = QStringLiteral("Ambient: ") + FDoc.AmbientSourceText();
    constexpr int Longest = 160; // characters shown
    FAmbientSource->setText(text.size() > Longest ? text.left(Longest - 1) + QChar(0x2026) : text);
    FAmbientSource->setToolTip(QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()));
}
