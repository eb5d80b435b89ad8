// The WebView2 Runtime detection of the installer (packaging/windows/webview2.nsh), compiled into
// a silent probe and run under Wine against each state of the three registry keys Microsoft
// documents.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { creerPrefixe, type PrefixeWine } from './outils/wine';

const RACINE = fileURLToPath(new URL('../..', import.meta.url));
const CLIENT = 'Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}';
const CLES = {
  machine32: `HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\${CLIENT}`,
  machine: `HKEY_LOCAL_MACHINE\\SOFTWARE\\${CLIENT}`,
  utilisateur: `HKEY_CURRENT_USER\\Software\\${CLIENT}`,
};
type Cle = keyof typeof CLES;

let wine: PrefixeWine;
let sonde = '';

beforeAll(async () => {
  wine = await creerPrefixe('korvex-webview2');
  sonde = join(wine.driveC, 'sonde-webview2.exe');
  execFileSync(
    'makensis',
    ['-V2', '-WX', '-INPUTCHARSET', 'UTF8', `-DSORTIE=${sonde}`, 'tests/windows/sonde-webview2.nsi'],
    { cwd: RACINE, stdio: 'pipe' },
  );
});

afterAll(async () => {
  await wine?.fermer();
});

// Sets the "pv" values given and removes the other keys, in one import.
async function registre(valeurs: Partial<Record<Cle, string>>): Promise<void> {
  const lignes = ['Windows Registry Editor Version 5.00', ''];
  for (const [cle, chemin] of Object.entries(CLES) as [Cle, string][]) {
    lignes.push(`[-${chemin}]`, '');
    const valeur = valeurs[cle];
    if (valeur !== undefined) lignes.push(`[${chemin}]`, `"pv"="${valeur}"`, '');
  }
  const fichier = join(wine.driveC, 'webview2.reg');
  writeFileSync(fichier, lignes.join('\r\n'));
  const resultat = await wine.lancer('reg', ['import', wine.cheminWindows(fichier)]);
  expect(resultat.code, resultat.stderr).toBe(0);
}

test.each<[string, Partial<Record<Cle, string>>, string]>([
  ['absent', {}, ''],
  ['pour la machine, vu en 32 bits (Windows 64 bits)', { machine32: '126.0.2592.68' }, '126.0.2592.68'],
  ['pour la machine, natif', { machine: '125.0.2535.92' }, '125.0.2535.92'],
  ['pour l’utilisateur seul', { utilisateur: '124.0.2478.80' }, '124.0.2478.80'],
  [
    'effacé (0.0.0.0) pour la machine, présent pour l’utilisateur',
    { machine32: '0.0.0.0', utilisateur: '124.0.1' },
    '124.0.1',
  ],
  ['effacé ou vide partout', { machine32: '0.0.0.0', machine: '', utilisateur: '0.0.0.0' }, ''],
])('WebView2 %s', async (_cas, valeurs, attendu) => {
  await registre(valeurs);
  const resultat = await wine.lancer(sonde);
  expect(resultat.code, resultat.stderr).toBe(0);
  expect(readFileSync(join(wine.driveC, 'webview2.txt'), 'latin1')).toBe(attendu);
});
