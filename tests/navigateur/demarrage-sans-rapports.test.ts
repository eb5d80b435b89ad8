// The reports screen, its charts and their scale library load when the screen first opens,
// never with the start bundle. Reads the built application (dist/).
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { chargesAuDemarrage } from '../../pilotage/navigateur/demarrage';

const DIST = fileURLToPath(new URL('../../dist', import.meta.url));

// The named colours of the scale library's colour module, and a stroke only our charts draw.
const MARQUES = ['aliceblue', 'stroke-dasharray="2 3"'];

const contient = (fichier: string) => MARQUES.filter((m) => readFileSync(fichier, 'utf8').includes(m));

describe('start bundle', () => {
  it('leaves out the reports screen and its charts, which sit in a chunk of their own', () => {
    expect(existsSync(join(DIST, 'index.html'))).toBe(true);
    const demarrage = chargesAuDemarrage(DIST);
    expect(demarrage.filter((f) => /EcranRapports/.test(f) || contient(f).length > 0)).toEqual([]);
    // The markers are real: the screen's own chunk carries them.
    const ecran = readdirSync(join(DIST, 'assets')).filter((f) => /^EcranRapports-.*\.js$/.test(f));
    expect(ecran).toHaveLength(1);
    expect(contient(join(DIST, 'assets', ecran[0]))).toEqual(MARQUES);
  });
});
