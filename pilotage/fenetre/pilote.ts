// Drives the real desktop window through WebKitWebDriver on 127.0.0.1: the driver starts the
// host with its test switch, commands go over the WebDriver HTTP API.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, readlinkSync, realpathSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { portLibre } from '../navigateur/ports';

export const HOTE = realpathSync(fileURLToPath(new URL('../../build/korvex-siphonix', import.meta.url)));
export const DIST = fileURLToPath(new URL('../../dist', import.meta.url));
const PILOTE = '/usr/bin/WebKitWebDriver';
const DELAI_MS = 30_000;

export { portLibre };

/** Polls a condition until it holds or the time runs out. */
export async function attendre<T>(
  quoi: string,
  sonder: () => Promise<T | undefined> | T | undefined,
  delaiMs = DELAI_MS,
): Promise<T> {
  const fin = Date.now() + delaiMs;
  for (;;) {
    const valeur = await sonder();
    if (valeur !== undefined) return valeur;
    if (Date.now() > fin) throw new Error(`Délai dépassé : ${quoi}`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

/** Is this process still alive (and not a zombie)? */
export function vivant(pid: number): boolean {
  try {
    const etat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return etat.slice(etat.lastIndexOf(')') + 2)[0] !== 'Z';
  } catch {
    return false;
  }
}

function parent(pid: number): number | undefined {
  try {
    const etat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return Number(etat.slice(etat.lastIndexOf(')') + 2).split(' ')[1]);
  } catch {
    return undefined;
  }
}

/** The process and all its descendants, found through /proc. */
export function arbre(racine: number): number[] {
  const enfants = new Map<number, number[]>();
  for (const nom of readdirSync('/proc')) {
    const pid = Number(nom);
    if (!Number.isInteger(pid)) continue;
    const pere = parent(pid);
    if (pere === undefined) continue;
    enfants.set(pere, [...(enfants.get(pere) ?? []), pid]);
  }
  const resultat: number[] = [];
  const aVoir = [racine];
  while (aVoir.length > 0) {
    const pid = aVoir.pop() as number;
    resultat.push(pid);
    aVoir.push(...(enfants.get(pid) ?? []));
  }
  return resultat;
}

export function nomProcessus(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
  } catch {
    return '';
  }
}

export async function terminer(pid: number | undefined): Promise<void> {
  if (pid === undefined || !vivant(pid)) return;
  process.kill(pid, 'SIGTERM');
  await attendre(`fin du processus ${pid}`, () => (vivant(pid) ? undefined : true), 10_000).catch(() => {
    if (vivant(pid)) process.kill(pid, 'SIGKILL');
  });
}

export interface Session {
  id: string;
  /** The host started by the driver. */
  pidHote: number;
  /** When the session was asked for, the driver then starting the host (ms since the epoch). */
  demandeeA: number;
  commande<T = unknown>(methode: 'GET' | 'POST' | 'DELETE', chemin: string, corps?: unknown): Promise<T>;
  /** Runs an async function body in the page; `arguments[0..]` are the arguments, its result comes back. */
  script<T = unknown>(corps: string, ...args: unknown[]): Promise<T>;
  fermer(): Promise<void>;
}

/** Starts the driver with this environment, opens a session on the host and finds the host's pid. */
export async function ouvrirSession(env: NodeJS.ProcessEnv): Promise<Session> {
  const port = await portLibre();
  const pilote: ChildProcess = spawn(PILOTE, [`--port=${port}`, '--host=local'], {
    env,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const base = `http://127.0.0.1:${port}`;
  const arreterPilote = () => terminer(pilote.pid);
  try {
    await attendre('le pilote WebDriver répond', async () => {
      if (pilote.exitCode !== null) throw new Error(`WebKitWebDriver s'est arrêté (${pilote.exitCode})`);
      try {
        return (await fetch(`${base}/status`)).ok ? true : undefined;
      } catch {
        return undefined;
      }
    });
    const demandeeA = performance.timeOrigin + performance.now();
    const reponse = await fetch(`${base}/session`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: { 'webkitgtk:browserOptions': { binary: HOTE, args: ['--automatisation'] } },
        },
      }),
      signal: AbortSignal.timeout(DELAI_MS),
    });
    const ouverture = (await reponse.json()) as { value: { sessionId?: string; message?: string } };
    if (!ouverture.value.sessionId) throw new Error(`Session refusée : ${ouverture.value.message}`);
    const id = ouverture.value.sessionId;
    const pidHote = arbre(pilote.pid as number).find((pid) => estHote(pid));
    if (pidHote === undefined) throw new Error("Processus de l'hôte introuvable");

    const commande = async <T>(methode: string, chemin: string, corps?: unknown): Promise<T> => {
      const r = await fetch(`${base}/session/${id}${chemin}`, {
        method: methode,
        headers: corps === undefined ? {} : { 'Content-Type': 'application/json' },
        body: corps === undefined ? undefined : JSON.stringify(corps),
        signal: AbortSignal.timeout(DELAI_MS),
      });
      const json = (await r.json()) as { value: T & { error?: string; message?: string } };
      if (!r.ok) throw new Error(`WebDriver ${methode} ${chemin} : ${json.value.error} ${json.value.message}`);
      return json.value;
    };
    return {
      id,
      pidHote,
      demandeeA,
      commande,
      script: <T>(corps: string, ...args: unknown[]) =>
        commande<T>('POST', '/execute/async', {
          script: `const fin = arguments[arguments.length - 1];
            (async (...args) => { ${corps} })(...Array.prototype.slice.call(arguments, 0, -1))
              .then((valeur) => fin({ ok: true, valeur }), (e) => fin({ ok: false, message: String(e && e.message || e) }));`,
          args,
        }).then((r) => {
          const resultat = r as unknown as { ok: boolean; valeur: T; message: string };
          if (!resultat.ok) throw new Error(`Script en échec : ${resultat.message}`);
          return resultat.valeur;
        }),
      fermer: async () => {
        await commande('DELETE', '').catch(() => undefined);
        await attendre("fin de l'hôte", () => (vivant(pidHote) ? undefined : true), 10_000).catch(() =>
          terminer(pidHote),
        );
        await arreterPilote();
      },
    };
  } catch (erreur) {
    for (const pid of arbre(pilote.pid as number).filter(estHote)) await terminer(pid);
    await arreterPilote();
    throw erreur;
  }
}

function estHote(pid: number): boolean {
  try {
    return readlinkSync(`/proc/${pid}/exe`) === HOTE;
  } catch {
    return false;
  }
}

export interface Profil {
  dossier: string;
  env: NodeJS.ProcessEnv;
  supprimer(): void;
}

/** A throw-away user: data, cache, home and Windows-style profile folders, never the real ones. */
export function profilTemporaire(): Profil {
  const dossier = mkdtempSync(join(tmpdir(), 'korvex-fenetre-'));
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    HOME: dossier,
    USERPROFILE: dossier,
    XDG_DATA_HOME: join(dossier, 'donnees'),
    XDG_CACHE_HOME: join(dossier, 'cache'),
    XDG_CONFIG_HOME: join(dossier, 'config'),
  };
  delete env.LOCALAPPDATA;
  delete env.WEBKIT_INSPECTOR_SERVER;
  delete env.WEBKIT_INSPECTOR_HTTP_SERVER;
  return { dossier, env, supprimer: () => rmSync(dossier, { recursive: true, force: true }) };
}

/** Makes the sharing server write its state file: the product's package name, then a revocation. */
export async function ecrireEtatPartage(session: Session): Promise<void> {
  await session.script(
    `await window.korvexHote.invoke('maj_snapshot_wifi', { snapshotJson: JSON.stringify({ identifiant_paquet: 'com.korvex.siphonix' }) });
     await window.korvexHote.invoke('revoquer_session_wifi', { token: 'aucun' });`,
  );
}
