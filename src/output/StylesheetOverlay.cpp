#include "StylesheetText.h"
#include "util/Format.h"

#include <algorithm>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

// Second section of the stylesheet: the open overlay with its coloured columns, the labels, the
// arrow box, the sub-menu panel, hover and active states, the narrow-screen rules and closing.

namespace
{
// Downward chevron in the text colour, as a URL-encoded SVG data URL.
const wchar_t kArrowBefore[] =
    L"   background-image: url(\"data:image/svg+xml;charset=utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' fill='%23";
const wchar_t kArrowAfter[] =
    L"' viewBox='0 0 24 24'%3E%3Cpath d='M12,15.5l-1.88533e-08,1.09001e-10c-0.265803,0.00153675 -0.521281,-0.102813 "
    L"-0.71,-0.29l-4,-4l-4.23333e-09,-4.23333e-09c-0.392122,-0.392122 -0.392122,-1.02788 8.46667e-09,-1.42c0.392122,"
    L"-0.392122 1.02788,-0.392122 1.42,8.46666e-09l3.29,3.31l3.3,-3.18l-5.08352e-08,5.65261e-08c0.369306,-0.410648 "
    L"1.00158,-0.444163 1.41223,-0.0748573c0.410648,0.369306 0.444163,1.00158 0.0748573,1.41223c-0.0331063,0.0368125 "
    L"-0.0689008,0.0711155 -0.107088,0.102626l-4,3.86l-4.37286e-09,4.216e-09c-0.182875,0.176315 -0.425997,0.276424 "
    L"-0.68,0.28Z'/%3E%3C/svg%3E\");";
} // namespace

namespace css
{
void AppendOverlayRules(CString& out, const CQuorvexExtension& ext)
{
    const int nItems = ext.m_Items.GetSize();
    int nMaxSubItems = 0;
    for (const CMenuItem& item : ext.m_Items)
        nMaxSubItems = std::max(nMaxSubItems, item.m_SubItems.GetSize());
    const CString strShare = nItems > 0 ? FloatToString(100.0f / float(nItems), 5) : CString();
    const CString strText = ColorToHtml(ext.m_crText);
    const CString strMain = FontSizeToPixels(ext.m_nFontSizeMain);
    const CString strSub = FontSizeToPixels(ext.m_nFontSizeSub);
    const CString& strBreakpoint = ext.m_strBreakpoint;

    Line(out, L"#$ID$.open ");
    Line(out, L"{");
    Line(out, L"   display: flex;");
    Line(out, L"   z-index: 3;");
    Line(out, L"   overflow: hidden;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link ");
    Line(out, L"{");
    if (nItems > 0)
        Line(out, L"   width: ", strShare, L"%;");
    Line(out, L"   display: flex;");
    Line(out, L"   justify-content: center;");
    Line(out, L"   align-items: center;");
    Line(out, L"   flex-direction: column;");
    Line(out, L"   transition: all 0.4s ease-in-out;");
    Line(out, L"   animation: menu 0.6s ease forwards;");
    Line(out, L"   height: 100vh;");
    Line(out, L"   position: relative;");
    Line(out, L"}");
    Line(out, L"@keyframes menu");
    Line(out, L"{");
    Line(out, L"   0% ");
    Line(out, L"   {");
    Line(out, L"      height: 0;");
    Line(out, L"      transform: translatey(-50%);");
    Line(out, L"   }");
    Line(out, L"   100% ");
    Line(out, L"   {");
    Line(out, L"      height: 100vh;");
    Line(out, L"      transform: translatey(0%);");
    Line(out, L"   }");
    Line(out, L"}");
    // One rule per column: its colour, and a duration that lets the columns arrive one by one.
    // Written piece by piece with known lengths: a long menu has many of them.
    std::wstring& text = out.Str();
    for (int n = 1; n <= nItems; ++n)
    {
        text += L"#$ID$.open .menu-link:nth-child("sv;
        AppendInt(out, n);
        text += L") \r\n{\r\n   background-color: "sv;
        AppendColor(out, ext.m_Items[n - 1].m_crColor);
        text += L";\r\n   animation-duration: "sv;
        AppendInt(out, WrapInt(600 + 200LL * (n - 1)));
        text += L"ms;\r\n}\r\n"sv;
    }
    Line(out, L"#$ID$.open .menu-link .text-item ");
    Line(out, L"{");
    Line(out, L"   color: ", strText, L";");
    Line(out, L"   font-weight: 800;");
    Line(out, L"   font-size: ", strMain, L"px;");
    Line(out, L"   opacity: 0.3;");
    Line(out, L"   width: 100%;");
    Line(out, L"   height: 20%;");
    Line(out, L"   letter-spacing: 5px;");
    Line(out, L"   transform: rotate(-90deg) translateX(0px);");
    Line(out, L"   transition: all 0.4s 0.2s ease-in-out, letter-spacing 0.2s ease-in, opacity 0.2s ease-in;");
    Line(out, L"   display: flex;");
    Line(out, L"   justify-content: center;");
    Line(out, L"   align-items: center;");
    Line(out, L"   flex-direction: column;");
    Line(out, L"   transform-origin: center;");
    Line(out, L"   animation: text-in 0.6s ease;");
    Line(out, L"   position: absolute;");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px) ");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link .text-item ");
    Line(out, L"   {");
    Line(out, L"      transform: rotate(0deg);");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"@keyframes text-in ");
    Line(out, L"{");
    Line(out, L"   0% ");
    Line(out, L"   {");
    Line(out, L"      opacity: 0;");
    Line(out, L"   }");
    Line(out, L"   20% ");
    Line(out, L"   {");
    Line(out, L"      opacity: 0;");
    Line(out, L"   }");
    Line(out, L"   100% ");
    Line(out, L"   {");
    Line(out, L"      opacity: 0.3;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .text-item .icon ");
    Line(out, L"{");
    Line(out, L"   position: absolute;");
    Line(out, L"   display: flex;");
    Line(out, L"   width: 30px;");
    Line(out, L"   height: 30px;");
    Line(out, L"   opacity: 0;");
    Line(out, L"   transform: translateY(0px);");
    Line(out, L"   transition: all 0.4s ease-in-out;");
    Line(out, kArrowBefore, strText.Mid(1), kArrowAfter);
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px) ");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link .text-item .icon ");
    Line(out, L"   {");
    Line(out, L"      opacity: 0.5;");
    Line(out, L"      transform: translateY(40px);");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .submenu ");
    Line(out, L"{");
    Line(out, L"   display: flex;");
    Line(out, L"   flex-direction: column;");
    Line(out, L"   justify-content: center;");
    Line(out, L"   padding: 0 40px;");
    Line(out, L"   box-sizing: border-box;");
    Line(out, L"   opacity: 0;");
    Line(out, L"   z-index: -1;");
    Line(out, L"   transition: all 0.6s ease-in-out;");
    Line(out, L"   height: 0%;");
    Line(out, L"   width: 100%;");
    Line(out, L"   background-color: rgba(255, 255, 255, 0.1);");
    Line(out, L"   bottom: 0;");
    Line(out, L"   transform: translateY(50%);");
    Line(out, L"   position: absolute;");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px) ");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link .submenu ");
    Line(out, L"   {");
    Line(out, L"      padding: 0 5%;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .submenu .sub-item ");
    Line(out, L"{");
    Line(out, L"   display: none;");
    Line(out, L"   margin: 10px 0;");
    Line(out, L"   color: ", strText, L";");
    Line(out, L"   letter-spacing: 2px;");
    Line(out, L"   font-size: ", strSub, L"px;");
    Line(out, L"   font-weight: 600;");
    Line(out, L"   position: relative;");
    Line(out, L"   width: fit-content;");
    Line(out, L"   cursor: pointer;");
    Line(out, L"   padding: 5px 15px;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .submenu .sub-item:after ");
    Line(out, L"{");
    Line(out, L"   content: \"\";");
    Line(out, L"   height: 0%;");
    Line(out, L"   width: 3px;");
    Line(out, L"   background-color: ", strText, L";");
    Line(out, L"   opacity: 0.3;");
    Line(out, L"   position: absolute;");
    Line(out, L"   top: 0;");
    Line(out, L"   left: 0;");
    Line(out, L"   transition: height 0.4s 0.3s ease, width 0.4s ease;");
    // The bar grows over the whole sub-item on hover: it must never take the click from the link.
    Line(out, L"   pointer-events: none;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .submenu .sub-item:hover:after ");
    Line(out, L"{");
    Line(out, L"   width: 100%;");
    Line(out, L"   height: 100%;");
    Line(out, L"   transition: height 0.4s ease, width 0.4s 0.3s ease;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover ");
    Line(out, L"{");
    Line(out, L"   width: 50%;");
    Line(out, L"   transition: all 0.4s ease-in-out;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover .text-item");
    Line(out, L"{");
    Line(out, L"   height: 50%;");
    Line(out, L"   transform: rotate(0deg) translateX(0px);");
    Line(out, L"   opacity: 1;");
    Line(out, L"   letter-spacing: 10px;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover .text-item .icon");
    Line(out, L"{");
    Line(out, L"   opacity: 1;");
    Line(out, L"   transform: translateY(40px);");
    Line(out, L"   transition: all 0.3s 0.4s ease-in-out;");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px)");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link:hover .text-item ");
    Line(out, L"   {");
    Line(out, L"      width: 100%;");
    Line(out, L"      opacity: 0.3;");
    Line(out, L"      letter-spacing: 5px;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px)");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link:hover.active ");
    Line(out, L"   {");
    Line(out, L"      height: 80vh;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover.active .text-item ");
    Line(out, L"{");
    Line(out, L"   transform: rotate(0deg) translateX(0px) translateY(-50%);");
    Line(out, L"   transform-origin: center center;");
    Line(out, L"   transition: all 0.6s ease-in-out;");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px)");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link:hover.active .text-item ");
    Line(out, L"   {");
    Line(out, L"      height: 20%;");
    Line(out, L"      transform: translateY(-180%);");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover.active .text-item .icon");
    Line(out, L"{");
    Line(out, L"   transition: all 0.3s ease-in-out;");
    Line(out, L"   transform: translateY(40px) rotate(-180deg);");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover.active .submenu");
    Line(out, L"{");
    Line(out, L"   transform: translateY(0);");
    Line(out, L"   height: 50%;");
    Line(out, L"   z-index: 1;");
    Line(out, L"   opacity: 1;");
    Line(out, L"   bottom: 0;");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px) ");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link:hover.active .submenu ");
    Line(out, L"   {");
    Line(out, L"      height: 70%;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link:hover.active .submenu .sub-item ");
    Line(out, L"{");
    Line(out, L"   display: flex;");
    Line(out, L"   animation: submenu 1s ease forwards;");
    Line(out, L"   z-index: 2;");
    Line(out, L"}");
    Line(out, L"@keyframes submenu");
    Line(out, L"{");
    Line(out, L"   0% ");
    Line(out, L"   {");
    Line(out, L"      transform: translatex(50px) rotate(5-deg);");
    Line(out, L"      opacity: 0;");
    Line(out, L"   }");
    Line(out, L"   50% ");
    Line(out, L"   {");
    Line(out, L"      transform: translatex(50px) rotate(-5deg);");
    Line(out, L"      opacity: 0;");
    Line(out, L"   }");
    Line(out, L"   100% ");
    Line(out, L"   {");
    Line(out, L"      opacity: 1;");
    Line(out, L"      transform: translatex(0px) rotate(0deg);");
    Line(out, L"   }");
    Line(out, L"}");
    // Sub-items of a panel slide in one after another, up to the longest panel.
    for (int k = 1; k <= nMaxSubItems; ++k)
    {
        Line(out, L"#$ID$.open .menu-link:hover.active .submenu .sub-item:nth-child(", k, L")");
        Line(out, L"{");
        Line(out, L"   animation-duration: ", WrapInt(1000 + 200LL * (k - 1)), L"ms;");
        Line(out, L"}");
    }
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px)");
    Line(out, L"{");
    Line(out, L"   #$ID$.open .menu-link ");
    Line(out, L"   {");
    Line(out, L"      width: 100%;");
    if (nItems > 0)
        Line(out, L"      height: ", strShare, L"%;");
    Line(out, L"      animation: menu-mobile 0.6s ease forwards;");
    Line(out, L"      transform: translatey(0%);");
    Line(out, L"      right: 0;");
    Line(out, L"   }");
    Line(out, L"   @keyframes menu-mobile");
    Line(out, L"   {");
    Line(out, L"      0% ");
    Line(out, L"      {");
    Line(out, L"        transform: translateX(200%);");
    Line(out, L"      }");
    Line(out, L"      100% ");
    Line(out, L"      {");
    Line(out, L"         transform: translateX(0%);");
    Line(out, L"      }");
    Line(out, L"   }");
    Line(out, L"   #$ID$.open .menu-link:hover ");
    Line(out, L"   {");
    Line(out, L"      width: 100%;");
    Line(out, L"   }");
    Line(out, L"}");
    Line(out, L"@media screen and (max-width: ", strBreakpoint, L"px) ");
    Line(out, L"{");
    Line(out, L"   #$ID$.open ");
    Line(out, L"   {");
    Line(out, L"      height: 100vh;");
    Line(out, L"      flex-direction: column;");
    Line(out, L"   }");
    Line(out, L"}");
    // Collapsing items take no clicks: a click meant for the trigger below them would otherwise
    // unfold a sub-menu or follow an item's link while the menu closes.
    Line(out, L"#$ID$.close .menu-link ");
    Line(out, L"{");
    Line(out, L"   animation: menu-close 1s ease forwards;");
    Line(out, L"   pointer-events: none;");
    Line(out, L"}");
    Line(out, L"@keyframes menu-close ");
    Line(out, L"{");
    Line(out, L"   0% { height: 100vh; }");
    Line(out, L"   100% { height: 0; }");
    Line(out, L"}");
    Line(out, L"#$ID$.close .menu-link .text-item ");
    Line(out, L"{");
    Line(out, L"   animation: text-out 0.6s ease forwards;");
    Line(out, L"}");
    Line(out, L"@keyframes text-out");
    Line(out, L"{");
    Line(out, L"   0% { opacity: 0.3; }");
    Line(out, L"   80% { opacity: 0; }");
    Line(out, L"   100% { opacity: 0; }");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .text-item .fa-icon");
    Line(out, L"{");
    Line(out, L"   margin-right: 0.5em;");
    Line(out, L"   width: ", strMain, L"px;");
    Line(out, L"}");
    Line(out, L"#$ID$.open .menu-link .submenu .sub-item .fa-icon");
    Line(out, L"{");
    Line(out, L"   margin-right: 0.5em;");
    Line(out, L"   text-align: left;");
    Line(out, L"   width: ", strSub, L"px;");
    Line(out, L"}");
}
} // namespace css
