// Windows programs under Wine, each test file in its own throw-away prefix: a fresh HOME and
// WINEPREFIX in a temporary folder (Wine links the user's Desktop and Documents into HOME, so
// nothing may reach the real home), prepared by `wineboot -i`, and removed by `fermer()` once
// the prefix's wineserver has ended. Debian's wine64 package puts no `wine` on the PATH: the
// loader and the server are called by their full paths.
import { spawn } from 'node:child_process';
import { closeSync, mkdirSync, mkdtempSync, openSync, readdirSync, readFileSync, readlinkSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { isAbsolute, join, relative, resolve, sep } from 'node:path';

export const WINE = '/usr/lib/wine/wine64';
export const WINESERVER = '/usr/lib/wine/wineserver';
// No Mono nor Gecko (wineboot would offer to download them) and no menu entries or desktop files
// written into HOME by winemenubuilder. A test adding its own overrides appends them after a ";".
export const SURCHARGES_DLL = 'mscoree,mshtml=;winemenubuilder.exe=d';

export interface Execution {
  // null when the process ended on a signal (a time limit, for one).
  code: number | null;
  signal: NodeJS.Signals | null;
  stdout: string;
  stderr: string;
}

export interface OptionsExecution {
  // Written to the program's standard input, which is then closed.
  entree?: string;
  // Added to the prefix's environment; undefined removes a variable.
  env?: Record<string, string | undefined>;
  // Unix working folder (Wine maps it to a drive).
  dossier?: string;
  // Killed past this time (milliseconds, 120 s by default).
  delaiMs?: number;
  // Of stdout and stderr: UTF-8 by default, as a program writing its own bytes gives them. Wine's
  // cmd and its other console programs write redirected text in the ANSI code page
  // (Windows-1252 under the prefix's English locale): read them as 'latin1'.
  encodage?: BufferEncoding;
}

let executions = 0;

// Runs a Unix command and collects its output; past the time limit, kills it (by its own id).
// The output goes through files, not pipes: the wineserver and the Windows services that a first
// Wine process starts inherit its standard handles and outlive it, and a pipe would only close
// when they end. The result comes when the command itself has ended.
function executer(
  commande: string,
  args: readonly string[],
  env: NodeJS.ProcessEnv,
  dossierSorties: string,
  { entree, dossier, delaiMs = 120_000, encodage = 'utf8' }: Omit<OptionsExecution, 'env'> = {},
): Promise<Execution> {
  const base = join(dossierSorties, `${process.pid}-${++executions}`);
  const sorties = [`${base}.stdout`, `${base}.stderr`] as const;
  const lire = () => {
    const [stdout, stderr] = sorties.map((fichier) => readFileSync(fichier, encodage));
    for (const fichier of sorties) rmSync(fichier, { force: true });
    return { stdout, stderr };
  };
  return new Promise((resoudre, rejeter) => {
    const [sortie, erreurs] = sorties.map((fichier) => openSync(fichier, 'w'));
    // The child has its own copies of the two files once started.
    const enfant = (() => {
      try {
        return spawn(commande, args, { env, cwd: dossier, stdio: ['pipe', sortie, erreurs] });
      } finally {
        closeSync(sortie);
        closeSync(erreurs);
      }
    })();
    const minuterie = setTimeout(() => enfant.kill('SIGKILL'), delaiMs);
    // A command that cannot start may report both an error and an exit: the first one answers.
    let fini = false;
    const finir = (reponse: () => void) => {
      if (fini) return;
      fini = true;
      clearTimeout(minuterie);
      reponse();
    };
    enfant.on('error', (erreur) => finir(() => (lire(), rejeter(erreur))));
    enfant.on('exit', (code, signal) => finir(() => resoudre({ code, signal, ...lire() })));
    enfant.stdin?.on('error', () => {}); // a program that never reads its input closes the pipe
    enfant.stdin?.end(entree ?? '');
  });
}

export class PrefixeWine {
  // The temporary folder holding both HOME and the prefix.
  readonly racine: string;
  readonly maison: string;
  readonly prefixe: string;
  // Where C: lies on the Unix side.
  readonly driveC: string;
  private readonly sorties: string;
  private lecteurs: [lettre: string, cible: string][] = [];

  constructor(racine: string) {
    this.racine = racine;
    this.maison = join(racine, 'maison');
    this.prefixe = join(racine, 'prefixe');
    this.driveC = join(this.prefixe, 'drive_c');
    this.sorties = join(racine, 'sorties');
    mkdirSync(this.sorties, { recursive: true });
  }

  // The environment of every Wine process of this prefix: the test's own, without any WINE* or
  // XDG_* variable it may carry (they could point to the real home), with the prefix's HOME, and
  // in the C.UTF-8 locale (Windows sees an English one; variables pass in UTF-8).
  env(supplement: Record<string, string | undefined> = {}): NodeJS.ProcessEnv {
    const env: NodeJS.ProcessEnv = {};
    for (const [nom, valeur] of Object.entries(process.env)) {
      if (!nom.startsWith('WINE') && !nom.startsWith('XDG_')) env[nom] = valeur;
    }
    Object.assign(env, {
      HOME: this.maison,
      WINEPREFIX: this.prefixe,
      WINEARCH: 'win64',
      WINEDEBUG: '-all',
      WINEDLLOVERRIDES: SURCHARGES_DLL,
      LANG: 'C.UTF-8',
    });
    delete env.LC_ALL;
    for (const [nom, valeur] of Object.entries(supplement)) {
      if (valeur === undefined) delete env[nom];
      else env[nom] = valeur;
    }
    return env;
  }

  // Creates the prefix (about 7 to 15 s). Desktop and Documents exist in HOME beforehand, so
  // Wine links the user's folders to them and not to HOME itself.
  async preparer(): Promise<void> {
    mkdirSync(join(this.maison, 'Desktop'), { recursive: true });
    mkdirSync(join(this.maison, 'Documents'), { recursive: true });
    const resultat = await executer(WINE, ['wineboot', '-i'], this.env(), this.sorties, { delaiMs: 180_000 });
    if (resultat.code !== 0) throw new Error(`wineboot -i : code ${resultat.code}\n${resultat.stderr}`);
    const peripheriques = join(this.prefixe, 'dosdevices');
    this.lecteurs = readdirSync(peripheriques)
      .filter((nom) => /^[a-z]:$/.test(nom))
      .map((nom) => [nom[0].toUpperCase(), resolve(peripheriques, readlinkSync(join(peripheriques, nom)))]);
  }

  // Runs a Windows program (a Windows path, a Unix path or a name Wine knows, such as `reg` or
  // `cmd`) and waits for that process, not for the ones it started: see attendreFin().
  lancer(programme: string, args: readonly string[] = [], options: OptionsExecution = {}): Promise<Execution> {
    return executer(WINE, [programme, ...args], this.env(options.env), this.sorties, options);
  }

  // Waits until every process of the prefix has ended and its wineserver has stopped (it lingers
  // about 3 s after the last one).
  async attendreFin(delaiMs = 120_000): Promise<void> {
    const resultat = await executer(WINESERVER, ['-w'], this.env(), this.sorties, { delaiMs });
    if (resultat.code !== 0) throw new Error(`wineserver -w : ${resultat.signal ?? resultat.code}`);
  }

  // The Windows path of a Unix path: on C: under drive_c, otherwise on Z: (the Unix root).
  cheminWindows(cheminUnix: string): string {
    const absolu = resolve(cheminUnix);
    let meilleur: { lettre: string; reste: string; longueur: number } | undefined;
    for (const [lettre, cible] of this.lecteurs) {
      const reste = relative(cible, absolu);
      if (reste.startsWith('..') || isAbsolute(reste)) continue;
      if (!meilleur || cible.length > meilleur.longueur) meilleur = { lettre, reste, longueur: cible.length };
    }
    if (!meilleur) throw new Error(`Aucun lecteur Wine ne mène à ${absolu}`);
    return `${meilleur.lettre}:\\${meilleur.reste.split(sep).join('\\')}`;
  }

  // The Unix path of a Windows path on one of the prefix's drives.
  cheminUnix(cheminWindows: string): string {
    const correspondance = /^([a-zA-Z]):(.*)$/.exec(cheminWindows);
    const cible = this.lecteurs.find(([lettre]) => lettre === correspondance?.[1].toUpperCase())?.[1];
    if (!correspondance || !cible) throw new Error(`Chemin hors des lecteurs Wine : ${cheminWindows}`);
    return join(cible, ...correspondance[2].split('\\').filter((partie) => partie !== ''));
  }

  // A variable of the Windows environment, as cmd expands it (USERPROFILE, LOCALAPPDATA…).
  async variable(nom: string): Promise<string> {
    const resultat = await this.lancer('cmd', ['/c', `echo %${nom}%`]);
    const valeur = resultat.stdout.trim();
    if (resultat.code !== 0 || valeur === `%${nom}%`) throw new Error(`Variable Windows inconnue : ${nom}`);
    return valeur;
  }

  // The values of a registry key as `reg query` lists them (without its subkeys), or null when the
  // key does not exist. Key as reg writes it: `HKLM\Software\…`.
  async registre(cle: string): Promise<Map<string, { type: string; valeur: string }> | null> {
    const resultat = await this.lancer('reg', ['query', cle]);
    if (resultat.code !== 0) return null;
    const valeurs = new Map<string, { type: string; valeur: string }>();
    let dansLaCle = false;
    for (const ligne of resultat.stdout.split(/\r?\n/)) {
      // The key's own block comes first; a subkey's name ends it.
      if (ligne.startsWith('HKEY_')) {
        if (dansLaCle) break;
        dansLaCle = true;
        continue;
      }
      const valeur = /^ {4}(.*?) {4}(REG_\w+) {4}(.*)$/.exec(ligne) ?? /^ {4}(.*?) {4}(REG_\w+)$/.exec(ligne);
      if (valeur) valeurs.set(valeur[1], { type: valeur[2], valeur: valeur[3] ?? '' });
    }
    return valeurs;
  }

  // Waits for the prefix's processes, stopping them past the time limit (wineserver -k reaches
  // only this prefix's processes), then removes HOME and the prefix.
  async fermer(delaiMs = 60_000): Promise<void> {
    try {
      const fin = await executer(WINESERVER, ['-w'], this.env(), this.sorties, { delaiMs });
      if (fin.code !== 0) await executer(WINESERVER, ['-k'], this.env(), this.sorties, { delaiMs: 30_000 });
    } finally {
      rmSync(this.racine, { recursive: true, force: true });
    }
  }
}

// A new prefix in a new temporary folder, ready to run programs.
export async function creerPrefixe(nom = 'korvex-wine'): Promise<PrefixeWine> {
  const prefixe = new PrefixeWine(mkdtempSync(join(tmpdir(), `${nom}-`)));
  try {
    await prefixe.preparer();
  } catch (erreur) {
    await prefixe.fermer();
    throw erreur;
  }
  return prefixe;
}
