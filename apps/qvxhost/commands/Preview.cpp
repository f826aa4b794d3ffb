// preview: the design-time picture that Draw paints into a device context of the widget's size.

#include "commands/Png.h"

namespace
{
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
} // namespace

QVX_COMMAND(Preview, "preview", "preview FILE --rect WxH --png OUT.png", "the design-time picture of a widget", "",
            RunPreview);
