// The browser the page is tried in: the system's Chromium (BROCHETTE_CHROMIUM, else chromium on
// the PATH), drawing WebGL 2 in software.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';

/// The program `name` on the PATH, or the bare name (the launch then says what is missing).
function onPath(name) {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(folder, name);
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {}
  }
  return name;
}

export const chromiumPath = process.env.BROCHETTE_CHROMIUM || onPath('chromium');

// Software WebGL 2 needs SwiftShader allowed; the rest keeps the browser from calling home.
export const chromiumArgs = [
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];
