// A small client of the W3C WebDriver protocol: the commands the WebKit pages need, each a JSON
// request to the driver of one session.

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async create(base, capabilities) {
    const value = await command(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(base, value.sessionId);
  }

  send(method, path, body) {
    return command(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Runs the function's source in the page with the given arguments; a returned promise is
  // waited for by the driver.
  execute(fn, args = []) {
    const script = typeof fn === 'function' ? `return (${fn}).apply(null, arguments);` : fn;
    return this.send('POST', '/execute/sync', { script, args });
  }

  actions(actions) {
    return this.send('POST', '/actions', { actions });
  }

  delete() {
    return this.send('DELETE', '');
  }
}

export async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method, headers: { 'content-type': 'application/json; charset=utf-8' }, body: body && JSON.stringify(body),
  });
  const { value } = await response.json();
  if (value && typeof value === 'object' && value.error) {
    const error = new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    error.webdriver = value.error;
    throw error;
  }
  return value;
}
