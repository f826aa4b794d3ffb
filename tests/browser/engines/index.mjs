// The engine the page tests run in, named by ENGINE: chromium (the default), firefox or webkit.
// Each gives pages with the same part of playwright's page API; CANNOT names the input and media
// an engine's driver cannot give a page, with the reason, for a case that needs one to skip.

import * as chromium from './chromium.mjs';
import * as firefox from './firefox.mjs';
import * as webkit from './webkit.mjs';

const ENGINES = { chromium, firefox, webkit };
export const ENGINE = process.env.ENGINE || 'chromium';
if (!ENGINES[ENGINE]) throw new Error(`ENGINE must be one of ${Object.keys(ENGINES).join(', ')}, not ${ENGINE}`);

export const CANNOT = ENGINES[ENGINE].CANNOT;
export const launchEngine = (server) => ENGINES[ENGINE].launch(server);
