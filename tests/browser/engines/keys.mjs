// Key names as the tests write them ("Tab", "Shift+Tab", " ", "Enter"), split into the modifiers
// held and the key pressed, and the WebDriver code points of the named keys.

export const WEBDRIVER_KEYS = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009', Alt: '\uE00A',
  Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Delete: '\uE017',
  Meta: '\uE03D',
};

// "Shift+Tab" -> { modifiers: ['Shift'], key: 'Tab' }; a lone "+" is the plus key.
export function splitCombo(combo) {
  if (combo.length === 1) return { modifiers: [], key: combo };
  const parts = combo.split('+');
  const key = parts.pop() || '+';
  return { modifiers: parts.filter(Boolean), key };
}

// The WebDriver value of one key: a named key's code point, or the character itself.
export function webdriverKey(key) {
  if (key in WEBDRIVER_KEYS) return WEBDRIVER_KEYS[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver code for the key "${key}"`);
}
