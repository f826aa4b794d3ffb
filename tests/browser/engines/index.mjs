// The engine the page tests run in, named by ENGINE: chromium (the default), firefox or webkit.
// Each gives pages with the same part of playwright's page API; CAN says what input and media an
// engine's driver can give a page, for the cases that must skip what it cannot.

import * as chromium from './chromium.mjs';
import * as firefox from './firefox.mjs';
import * as webkit from './webkit.mjs';

const ENGINES = { chromium, firefox, webkit };
export const ENGINE = process.env.ENGINE || 'chromium';
if (!ENGINES[ENGINE]) throw new Error(`ENGINE must be one of ${Object.keys(ENGINES).join(', ')}, not ${ENGINE}`);

export const CAN = ENGINES[ENGINE].CAN;
export const launchEngine = (server) => ENGINES[ENGINE].launch(server);
