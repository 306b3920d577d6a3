// The baseline of the start-up benchmark: a plain Qt Widgets program that
// builds, in code, the same three top-level windows as velmora (the same
// kinds and numbers of controls, the same fonts, panel colours and main-window
// picture), shows the first at the same place and runs the event loop.
// Whatever velmora spends beyond this program at start-up is its own cost.
//
// Counts mirrored here (keep them in step with the program's layouts):
//   main window: menu bar (2 menus, 3 commands), header bar, 10 panels,
//     40 line edits, 10 buttons, 55 labels = 50 in the panels, 1 empty one,
//     3 static texts and the picture (a PNG from the resources);
//   author window: 17 labels (one an empty picture), 1 button, status bar;
//   credit window: 1 label (an empty picture), 1 button.
// The two JPEG pictures of the information windows are left out on purpose:
// decoding them is part of what the benchmark charges to velmora.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr const char* kFontFamily = "Liberation Sans";

QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    return label;
}

// One operation panel: four value rows (label and field), the degree mark
// beside the angle and the button. The first four panels take three inputs
// and give one result, the other six take two and give two; the button sits
// between the inputs and the results.
struct PanelDesign {
    const char* title;
    const char* button;
    int inputs;
    std::array<const char*, 4> names;
    std::array<const char*, 4> values;
    QRgb fill;
    bool dark; // white label texts on a dark fill
};

constexpr std::array<PanelDesign, 10> kPanels{{
    {"CALCULAR: \"Ang\"", "ANG", 3, {"H", "A", "O", "ANG"}, {"5", "4", "3", ""}, 0x008000, true},
    {"CALCULAR: \"A\"", "A", 3, {"H", "Ang", "O", "A"}, {}, 0xffff00, false},
    {"CALCULAR: \"O\"", "O", 3, {"H", "Ang", "A", "O"}, {}, 0x00ffff, false},
    {"CALCULAR: \"H\"", "H", 3, {"O", "Ang", "A", "H"}, {}, 0xc0dcc0, false},
    {"CALCULAR: \"Ang\" y \"H\"",
     "ANG y H",
     2,
     {"O", "A", "ANG", "H"},
     {"3", "4"},
     0xa6caf0,
     false},
    {"CALCULAR: \"Ang\" y \"O\"", "ANG y O", 2, {"H", "A", "ANG", "O"}, {}, 0xfffbf0, false},
    {"CALCULAR: \"Ang\" y \"A\"", "ANG y A", 2, {"H", "O", "ANG", "A"}, {}, 0xa0a0a4, false},
    {"CALCULAR: \"H\" y \"O\"", "H y O", 2, {"A", "Ang", "H", "O"}, {}, 0x008080, true},
    {"CALCULAR: \"H\" y \"A\"", "H y A", 2, {"O", "Ang", "H", "A"}, {}, 0xe3e3e3, false},
    {"CALCULAR: \"A\" y \"O\"", "A y O", 2, {"H", "Ang", "A", "O"}, {}, 0xffffdc, false},
}};

// Each panel and each of its labels gets its own palette, as velmora's do:
// setting a palette propagates it to the children, which is part of the
// widget work being compared.
void PaintPanel(QGroupBox& panel, QRgb fill, bool dark) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(fill));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    for (QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
    }
}

void BuildPanel(QWidget* parent, const PanelDesign& design, int x, int y, QLineEdit*& firstField) {
    auto* panel = new QGroupBox(QString::fromUtf8(design.title), parent);
    panel->setGeometry(x, y, 153, 161);

    const int buttonTop = design.inputs == 3 ? 96 : 72;
    const std::array<int, 4> rowTops = design.inputs == 3 ? std::array<int, 4>{24, 48, 72, 128}
                                                          : std::array<int, 4>{24, 48, 104, 128};
    for (int row = 0; row < 4; ++row) {
        const QString name = QString::fromLatin1(design.names[row]);
        const int top = rowTops[std::size_t(row)];
        QLabel* label = nullptr;
        if (row < design.inputs)
            label = AddLabel(panel, QStringLiteral("Introducir: ") + name, 8, top, 58, 13);
        else
            label = AddLabel(panel, name + QStringLiteral(" ="), name.size() > 1 ? 32 : 48, top,
                             name.size() > 1 ? 32 : 17, 13);
        const char* value = design.values[std::size_t(row)];
        auto* field = new QLineEdit(QString::fromLatin1(value != nullptr ? value : ""), panel);
        // The longer "Introducir: Ang" pushes its field to the right.
        if (name == QLatin1String("Ang")) {
            label->resize(std::max(label->width(), 69), 13);
            field->setGeometry(80, top, 57, 21);
        } else {
            field->setGeometry(72, top, 65, 21);
        }
        label->setBuddy(field);
        if (firstField == nullptr)
            firstField = field;
        // The small "o" beside the angle field stands for a degree sign.
        if (name.compare(QLatin1String("ang"), Qt::CaseInsensitive) == 0)
            AddLabel(panel, QStringLiteral("o"), 140, top - 3, 6, 13);
    }

    auto* button =
        new QPushButton(QStringLiteral("Calcular: ") + QString::fromLatin1(design.button), panel);
    button->setGeometry(16, buttonTop, 121, 25);
    PaintPanel(*panel, design.fill, design.dark);
}

QMainWindow* BuildMainWindow() {
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Form1"));
    window->setFont(PixelFont(11));

    auto* menuBar = new QMenuBar(window);
    menuBar->setNativeMenuBar(false);
    QMenu* file = menuBar->addMenu(QStringLiteral("Archivo"));
    QAction* quit = file->addAction(QStringLiteral("Salir"));
    QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
    QMenu* information = menuBar->addMenu(QStringLiteral("Información"));
    information->addAction(QStringLiteral("Datos del Autor del Programa"));
    information->addAction(QStringLiteral("Datos del Programa Fuente usado"));
    window->setMenuBar(menuBar);

    auto* client = new QWidget(window);
    window->setCentralWidget(client);

    auto* header = new QHeaderView(Qt::Horizontal, client);
    header->setGeometry(0, 0, 746, 17);
    header->setFocusPolicy(Qt::NoFocus);

    auto* picture = new QLabel(client);
    picture->setGeometry(544, 192, 161, 113);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAutoFillBackground(true);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/triangle-diagram.png")));
    AddLabel(client, QString(), 536, 384, 3, 13)->setAutoFillBackground(true);

    QLineEdit* firstField = nullptr;
    for (int index = 0; index < int(kPanels.size()); ++index) {
        // Four panels in the top row, three in each of the two below.
        const int row = index < 4 ? 0 : 1 + (index - 4) / 3;
        const int column = index < 4 ? index : (index - 4) % 3;
        BuildPanel(client, kPanels[std::size_t(index)], 16 + 176 * column, 16 + 168 * row,
                   firstField);
    }

    QLabel* heading = AddLabel(client, QStringLiteral("PROGRAMA VELMORA"), 528, 328, 215, 24);
    QFont headingFont = PixelFont(16, true);
    headingFont.setUnderline(true);
    heading->setFont(headingFont);
    QLabel* line1 =
        AddLabel(client, QStringLiteral("Este programa te permite trabajar"), 528, 376, 198, 20);
    QLabel* line2 =
        AddLabel(client, QStringLiteral("con Triángulos Rectángulos."), 528, 400, 168, 20);
    for (QLabel* label : {heading, line1, line2}) {
        if (label != heading)
            label->setFont(PixelFont(13));
        label->setAutoFillBackground(true);
    }

    // Every label of the main window is made wide enough for its text in the
    // font it ends up with (which loads those fonts before the window shows).
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        label->resize(std::max(label->width(), textWidth), label->height());
    }

    firstField->setFocus();
    window->resize(746, 528 + menuBar->sizeHint().height());
    window->move(37, 0);
    return window;
}

// The author window: a picture, the heading, fifteen more lines of text and the
// close button above a status bar.
QMainWindow* BuildAuthorWindow(QWidget* owner) {
    auto* window = new QMainWindow(owner);
    window->setWindowTitle(QStringLiteral("Form2"));
    window->setFont(PixelFont(11));
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    palette.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    window->setPalette(palette);

    auto* client = new QWidget(window);
    window->setCentralWidget(client);
    AddLabel(client, QString(), 400, 8, 129, 113)->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    struct Line {
        const char* text;
        int x, y, width, height, pixels;
        bool bold;
    };
    static constexpr std::array<Line, 16> kLines{{
        {"Proyecto Velmora", 16, 16, 246, 24, 16, true},
        {"Programa de escritorio libre", 16, 64, 196, 20, 13, false},
        {"Licencia: MIT", 16, 112, 168, 20, 13, false},
        {"Código abierto bajo licencia MIT, sin garantía de ningún tipo", 64, 208, 552, 20, 13,
         false},
        {"Proyecto Velmora — calculadora de triángulos rectángulos", 64, 184, 483, 20, 13, false},
        {"Versión 1.0.0", 64, 160, 126, 20, 13, false},
        {"Calcula lados y ángulos de triángulos rectángulos", 64, 136, 401, 20, 13, false},
        {"Geometría y trigonometría plana", 72, 88, 228, 20, 13, false},
        {"------------------------------------------------------------------------------------"
         "------------------------------------------------------------------------------------"
         "--------------------",
         16, 232, 568, 17, 11, false},
        {"Teléfono:", 16, 256, 59, 17, 11, true},
        {"autor@velmora.invalid", 80, 280, 115, 17, 11, false},
        {"(sin teléfono de contacto)", 80, 256, 226, 17, 11, false},
        {"e-mail:", 16, 280, 42, 17, 11, true},
        {"web site:", 16, 304, 56, 17, 11, true},
        {"https://velmora.invalid", 80, 304, 192, 17, 11, false},
        {"Hecho en el proyecto Velmora, 2026", 360, 320, 196, 17, 11, false},
    }};
    QLabel* last = nullptr;
    for (const Line& line : kLines) {
        last =
            AddLabel(client, QString::fromUtf8(line.text), line.x, line.y, line.width, line.height);
        last->setTextFormat(Qt::PlainText);
        last->setFont(PixelFont(line.pixels, line.bold));
    }
    // The closing line sits on an opaque strip in the window colour.
    last->setAutoFillBackground(true);

    auto* close = new QPushButton(QStringLiteral("Cerrar y Regresar al Programa"), client);
    close->setGeometry(360, 264, 161, 33);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::hide);

    auto* status = new QStatusBar(window);
    status->setFixedHeight(19);
    status->setSizeGripEnabled(true);
    window->setStatusBar(status);

    window->resize(627, 361);
    window->move(115, 109);
    return window;
}

// The credit window: one large (here empty) picture and the close button.
QMainWindow* BuildCreditWindow(QWidget* owner) {
    auto* window = new QMainWindow(owner);
    window->setWindowTitle(QStringLiteral("Form3"));
    window->setFont(PixelFont(11));

    auto* client = new QWidget(window);
    window->setCentralWidget(client);
    AddLabel(client, QString(), 32, 8, 449, 345)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* close = new QPushButton(QStringLiteral("Cerrar y Regresar al Programa"), client);
    close->setGeometry(192, 360, 169, 33);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::hide);

    window->resize(536, 401);
    window->move(168, 109);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    // The main window owns the two hidden ones, which are its transients.
    QMainWindow* mainWindow = BuildMainWindow();
    // The native main window exists before the others are built, as in velmora.
    mainWindow->winId();
    BuildAuthorWindow(mainWindow);
    BuildCreditWindow(mainWindow);

    mainWindow->show();
    mainWindow->activateWindow();
    const int status = application.exec();
    delete mainWindow;
    return status;
}
