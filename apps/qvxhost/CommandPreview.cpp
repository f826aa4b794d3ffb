// The widget's pictures as the designer shows them: the design-time preview that Draw paints
// into a device context of the widget's size, and the toolbar bitmap of the module.

#include "Commands.h"

#include "platform/DeviceContext.h"

#include <QImage>
#include <cstdio>
#include <memory>

namespace
{
QImage ToImage(const CBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            const COLORREF c = bitmap.GetPixel(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return image;
}

void WritePng(const CBitmap& bitmap, const std::string& strPath)
{
    if (!ToImage(bitmap).save(QString::fromStdString(strPath), "PNG"))
        throw HostError(strPath + ": cannot write the PNG file");
    std::printf("%s\n", strPath.c_str());
}

std::string PngPath(HostContext& ctx, const char* pszCommand)
{
    const auto value = ctx.Options().Value("--png");
    if (!value || value->empty())
        throw HostError(std::string(pszCommand) + ": --png OUT.png is required");
    return *value;
}

int RunPreview(HostContext& ctx)
{
    const std::string strPng = PngPath(ctx, "preview");
    ExtensionPtr pObject = ctx.LoadWidget(ctx.Arg(0, "FILE"));
    const RECT rcWidget = ctx.WidgetRect();
    // The widget is drawn at the origin of a context of its own size, on white paper.
    const RECT rc{0, 0, rcWidget.right - rcWidget.left, rcWidget.bottom - rcWidget.top};
    CDeviceContext dc(rc.right, rc.bottom, RGB(255, 255, 255));
    pObject->Draw(&dc, &rc);
    WritePng(dc.GetBitmap(), strPng);
    return 0;
}

int RunToolbar(HostContext& ctx)
{
    const std::string strPng = PngPath(ctx, "toolbar");
    std::unique_ptr<CBitmap> pBitmap(ctx.Module().m_pfnGetToolbarBitmap());
    if (!pBitmap)
        throw HostError("toolbar: the module has no toolbar bitmap");
    WritePng(*pBitmap, strPng);
    return 0;
}
} // namespace

QVX_COMMAND(Preview, "preview", "preview FILE --rect WxH --png OUT.png", "the design-time picture of a widget", "",
            RunPreview);
QVX_COMMAND(Toolbar, "toolbar", "toolbar --png OUT.png", "the module's toolbar bitmap", "", RunToolbar);
