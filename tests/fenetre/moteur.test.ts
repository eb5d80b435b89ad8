// A window whose user has LOCALAPPDATA set and a desktop opener that cannot start: where the
// data goes and what a failed opening tells the page.
import { mkdirSync, readdirSync, writeFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, expect, test } from 'vitest';
import {
  attendre,
  ecrireEtatPartage,
  ouvrirSession,
  profilTemporaire,
  type Profil,
  type Session,
} from '../../pilotage/fenetre/pilote';

let profil: Profil;
let session: Session;
let local: string;

beforeAll(async () => {
  profil = profilTemporaire();
  local = join(profil.dossier, 'local');
  profil.env.LOCALAPPDATA = local;
  // Found first, but no system can start it.
  const bin = join(profil.dossier, 'bin');
  mkdirSync(bin);
  writeFileSync(join(bin, 'xdg-open'), '#!/chemin/inexistant\n', { mode: 0o755 });
  profil.env.PATH = `${bin}:${profil.env.PATH ?? '/usr/bin:/bin'}`;
  session = await ouvrirSession(profil.env);
});

afterAll(async () => {
  await session?.fermer();
  profil?.supprimer();
});

test('les données du moteur et l’état du partage vont sous LOCALAPPDATA', async () => {
  await session.script(`localStorage.setItem('korvex-theme', 'sombre');`);
  await ecrireEtatPartage(session);
  await attendre('le fichier d’état du partage', () =>
    existsSync(join(local, 'KORVEX', 'com.korvex.siphonix', 'wifi_state.json')) ? true : undefined,
  );
  await attendre('le profil du moteur', () =>
    existsSync(join(local, 'com.korvex.siphonix')) &&
    readdirSync(join(local, 'com.korvex.siphonix'), { recursive: true }).length > 0
      ? true
      : undefined,
  );
  expect(existsSync(join(profil.env.XDG_DATA_HOME as string, 'com.korvex.siphonix'))).toBe(false);
});

test('une ouverture impossible est dite à la page', async () => {
  const url = 'https://wa.me/242060000000?text=Bonjour';
  expect(
    await session.script(
      `const issue = new Promise((ok) => addEventListener('korvex-ouverture-externe', (e) => ok(e.detail), { once: true }));
       window.open(arguments[0], '_blank', 'noopener,noreferrer');
       return issue;`,
      url,
    ),
  ).toEqual({ ok: false, url, message: 'Ouverture externe impossible : No such file or directory' });
});
