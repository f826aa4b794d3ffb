// A request the browser makes on its own, not the page: the icon it looks for at the site's root
// when the page names none. Its 404 is no fault of the page.
export const isBrowserProbe = (url) => new URL(url).pathname === '/favicon.ico';
