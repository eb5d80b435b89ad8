// The Wine helper of the Windows suites (tests/windows/outils/wine.ts): its prefix stays in its
// temporary folder, programs get their arguments, input and environment and give back their exit
// code and outputs, paths convert both ways, and closing removes everything.
import { existsSync, realpathSync } from 'node:fs';
import { homedir, tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { creerPrefixe, type PrefixeWine } from './outils/wine';

let wine: PrefixeWine;

beforeAll(async () => {
  wine = await creerPrefixe('korvex-outils-wine');
});

afterAll(async () => {
  if (wine && existsSync(wine.racine)) await wine.fermer();
});

test('le préfixe et HOME sont dans un dossier temporaire, le Bureau et les Documents dans ce HOME', async () => {
  expect(wine.racine.startsWith(join(tmpdir(), 'korvex-outils-wine-'))).toBe(true);
  expect(wine.maison.startsWith(homedir())).toBe(false);
  const profil = await wine.variable('USERPROFILE');
  for (const dossier of ['Desktop', 'Documents']) {
    expect(realpathSync(wine.cheminUnix(`${profil}\\${dossier}`))).toBe(join(wine.maison, dossier));
  }
});

test('un programme reçoit ses arguments, son entrée et son environnement, et rend son code et ses sorties', async () => {
  const resultat = await wine.lancer(
    'cmd',
    ['/v:on', '/c', 'set /p LIGNE=& echo [!LIGNE!] %KORVEX_ESSAI%& echo erreur 1>&2& exit /b 7'],
    { entree: 'bonjour\r\n', env: { KORVEX_ESSAI: 'valeur' } },
  );
  expect(resultat).toMatchObject({ code: 7, signal: null, stdout: '[bonjour] valeur\r\n' });
  expect(resultat.stderr.trim()).toBe('erreur');
});

test('une variable passe en UTF-8 ; cmd l’écrit dans la page de code ANSI', async () => {
  const resultat = await wine.lancer('cmd', ['/c', 'echo %KORVEX_ESSAI%'], {
    env: { KORVEX_ESSAI: 'Siphonix à Brazzaville' },
    encodage: 'latin1',
  });
  expect(resultat.stdout).toBe('Siphonix à Brazzaville\r\n');
});

test('chemins Windows et Unix, sur C: et sur Z:', () => {
  expect(wine.cheminWindows(join(wine.driveC, 'Program Files', 'Dossier'))).toBe('C:\\Program Files\\Dossier');
  expect(wine.cheminWindows('/usr/lib')).toBe('Z:\\usr\\lib');
  expect(wine.cheminUnix('C:\\Program Files\\Dossier')).toBe(join(wine.driveC, 'Program Files', 'Dossier'));
  expect(wine.cheminUnix('z:\\usr\\lib')).toBe('/usr/lib');
});

test('le registre se lit par clé, absente comprise', async () => {
  const cle = await wine.registre('HKLM\\Software\\Microsoft\\Windows\\CurrentVersion');
  expect(cle?.get('ProgramFilesDir')).toEqual({ type: 'REG_SZ', valeur: 'C:\\Program Files' });
  expect(await wine.registre('HKLM\\Software\\KORVEX\\Absente')).toBeNull();
});

test('fermer attend la fin du préfixe puis retire ses dossiers', async () => {
  await wine.fermer();
  expect(existsSync(wine.racine)).toBe(false);
});
