// The host as a process: its start-up failure, no inspection port when started by a user
// (whatever its environment says), its web engine in the sandbox.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { afterEach, expect, test } from 'vitest';
import {
  arbre,
  attendre,
  HOTE,
  nomProcessus,
  portLibre,
  profilTemporaire,
  terminer,
  vivant,
} from '../../pilotage/fenetre/pilote';

const nettoyages: (() => Promise<void>)[] = [];
afterEach(async () => {
  for (const nettoyer of nettoyages.splice(0)) await nettoyer();
});

/** Loopback ports on which something listens now. */
function portsEcoutes(): Set<number> {
  const ports = new Set<number>();
  for (const table of ['/proc/net/tcp', '/proc/net/tcp6']) {
    for (const ligne of readFileSync(table, 'utf8').split('\n').slice(1)) {
      const champs = ligne.trim().split(/\s+/);
      if (champs[3] === '0A') ports.add(parseInt(champs[1].split(':')[1], 16));
    }
  }
  return ports;
}

/** Starts the host as a user would, and waits until its web process runs (the inspector, if
 *  any, listens before that). */
async function demarrerHote(args: string[], variables: Record<string, string>) {
  const profil = profilTemporaire();
  const hote = spawn(HOTE, args, { env: { ...profil.env, ...variables }, stdio: 'ignore' });
  const pid = hote.pid as number;
  let descendants: number[] = [];
  nettoyages.push(async () => {
    await terminer(pid);
    // The engine's processes end with their host; wait for them, end those that linger.
    for (const enfant of descendants) {
      await attendre(`fin du processus ${enfant}`, () => (vivant(enfant) ? undefined : true), 10_000).catch(() =>
        terminer(enfant),
      );
    }
    profil.supprimer();
  });
  const processusWeb = await attendre('processus web de l’hôte', () => {
    if (!vivant(pid)) throw new Error(`L’hôte s’est arrêté (${hote.exitCode})`);
    descendants = arbre(pid).slice(1);
    return descendants.find((p) => nomProcessus(p).startsWith('WebKitWebProces'));
  });
  return { pid, processusWeb, profil, descendants: () => arbre(pid).slice(1) };
}

test.each([
  ['sans interrupteur de test', []],
  ['avec l’interrupteur de test mais sans pilote', ['--automatisation']],
])('%s, aucune variable d’inspection n’ouvre de port', async (_cas, args) => {
  const [port, portHttp] = [await portLibre(), await portLibre()];
  const variables: Record<string, string> =
    args.length === 0
      ? { WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${port}`, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${portHttp}` }
      : { WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${portHttp}` };
  await demarrerHote(args, variables);
  const ecoutes = portsEcoutes();
  expect(ecoutes.has(port)).toBe(false);
  expect(ecoutes.has(portHttp)).toBe(false);
});

test('le processus web tourne dans le bac à sable', async () => {
  const { pid, processusWeb } = await demarrerHote([], {});
  const parent = Number(readFileSync(`/proc/${processusWeb}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
  expect(nomProcessus(parent)).toBe('bwrap');
  // Its own mount namespace: it does not see the host's file system as the host does.
  const espace = (p: number) => readFileSync(`/proc/${p}/mountinfo`, 'utf8');
  expect(espace(processusWeb)).not.toBe(espace(pid));
});

test('un moteur de page arrêté est remplacé : l’interface revient', async () => {
  const hote = await demarrerHote([], {});
  const moteurs = () => hote.descendants().filter((p) => nomProcessus(p).startsWith('WebKitWebProces'));
  // The application has started once it opened its database.
  const donnees = hote.profil.env.XDG_DATA_HOME as string;
  await attendre('la base de l’application', () =>
    existsSync(donnees) &&
    readdirSync(donnees, { recursive: true, encoding: 'utf8' }).some((f) => f.endsWith('IndexedDB.sqlite3'))
      ? true
      : undefined,
  );
  process.kill(hote.processusWeb, 'SIGKILL');
  // The interface is loaded again, in a fresh engine.
  await attendre('un nouveau moteur', () => moteurs().find((p) => p !== hote.processusWeb));
  expect(vivant(hote.pid)).toBe(true);
});

test('sans affichage, s’arrête en échec avec le message de démarrage', async () => {
  const profil = profilTemporaire();
  nettoyages.push(async () => profil.supprimer());
  const env = { ...profil.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const hote = spawn(HOTE, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let erreurs = '';
  hote.stderr.on('data', (morceau) => (erreurs += morceau));
  const code = await new Promise<number | null>((resoudre) => hote.on('close', resoudre));
  expect(code).not.toBe(0);
  expect(erreurs).toMatch(/^Erreur au démarrage de l'application KORVEX : .+/);
});
