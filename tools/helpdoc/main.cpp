// Prints the user guide: a Markdown text with pictures of the dialogs, laid out as a PDF document.
//
//     tiervane-helpdoc GUIDE.md PICTURE_FOLDER OUT.pdf
//
// Pictures are found by their file names in the folder; each is drawn at most as wide as the page.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <cstdio>

namespace
{
int Fail(const QString& strMessage)
{
    std::fprintf(stderr, "tiervane-helpdoc: %s\n", qPrintable(strMessage));
    return 1;
}

// Every picture named in the text: loaded into the document and narrowed to the text width.
bool PlacePictures(QTextDocument& doc, const QDir& pictures, qreal nTextWidth, QString& strMissing)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QString strName = format.name();
            const QImage image(pictures.filePath(QFileInfo(strName).fileName()));
            if (image.isNull())
            {
                strMissing = strName;
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(strName), image);
            // Screen pixels printed a little smaller than on a screen of 96 dots per inch (0.75
            // points a pixel), and never wider than the text.
            const qreal nWidth = std::min<qreal>(image.width() * 0.6, nTextWidth);
            format.setWidth(nWidth);
            format.setHeight(nWidth * image.height() / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    return true;
}
// Headings in the guide's colours; every section after the first starts a page, so that no heading
// is left at the foot of a page without its picture.
void StyleHeadings(QTextDocument& doc)
{
    int nSections = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
    {
        const int nLevel = block.blockFormat().headingLevel();
        if (nLevel == 0)
            continue;
        QTextCursor cursor(block);
        if (nLevel == 2 && nSections++ > 0)
        {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
        }
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat chars;
        chars.setForeground(QColor(nLevel == 1 ? 0x37474F : 0x1E88E5));
        cursor.mergeCharFormat(chars);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return Fail(QStringLiteral("usage: tiervane-helpdoc GUIDE.md PICTURE_FOLDER OUT.pdf"));

    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail(args[1] + QStringLiteral(": cannot read the guide"));
    const QString strMarkdown = QString::fromUtf8(source.readAll());

    QPdfWriter writer(args[3]);
    writer.setTitle(QStringLiteral("Tiervane"));
    writer.setCreator(QStringLiteral("tiervane-helpdoc"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18),
                                     QPageLayout::Millimeter));

    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(strMarkdown);
    StyleHeadings(doc);
    // The layout works in points: the text width is the page's printable width in points.
    const QRectF page = writer.pageLayout().paintRect(QPageLayout::Point);
    doc.setPageSize(page.size());
    QString strMissing;
    if (!PlacePictures(doc, QDir(args[2]), page.width(), strMissing))
        return Fail(QStringLiteral("no picture ") + strMissing + QStringLiteral(" in ") + args[2]);
    doc.print(&writer);
    return 0;
}
