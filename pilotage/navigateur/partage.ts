// The real sharing server for browser tests, through the command harness (build/korvex-commandes):
// the snapshot a principal device would push, then the phone pages served by the server itself.
import { spawn, type ChildProcess } from 'node:child_process';
import { pbkdf2Sync } from 'node:crypto';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import produit from '../../application/produit.json';
import { portLibre } from './ports';

export const HARNAIS = fileURLToPath(new URL('../../build/korvex-commandes', import.meta.url));

export interface ServeurPartage {
  /** The server's address on loopback, ending with "/". */
  readonly url: string;
  fermer(): Promise<void>;
}

/** A collaborator's account as the principal stores it: the PIN hashed as the application does. */
export function compteCollaborateur(c: {
  id: string;
  identifiant: string;
  nomComplet: string;
  role: string;
  pin: string;
}) {
  const sel = '00112233445566778899aabbccddeeff';
  return {
    id: c.id,
    identifiant: c.identifiant,
    nom_complet: c.nomComplet,
    role: c.role,
    actif: true,
    sel_hex: sel,
    pin_hash_hex: pbkdf2Sync(c.pin, Buffer.from(sel, 'hex'), 600_000, 32, 'sha256').toString('hex'),
    mot_de_passe_hash_hex: '',
    premier_acces: false,
  };
}

/** The snapshot a principal device pushes: product, organisation, accounts and module tables. */
export function snapshot(contenu: { structure: object; comptes: object[]; tables: Record<string, object[]> }) {
  return {
    app_nom: produit.nom,
    app_version: produit.version,
    identifiant_paquet: produit.identifiant,
    invitations: [],
    tombstones: [],
    ...contenu,
  };
}

function fin(enfant: ChildProcess): Promise<void> {
  return new Promise((resoudre) => {
    if (enfant.exitCode !== null || enfant.signalCode !== null) resoudre();
    else enfant.once('exit', () => resoudre());
  });
}

/** The command harness in a process of its own: its commands, and the events it reports. */
export interface Harnais {
  commande(nom: string, args?: object): Promise<unknown>;
  /** Called with the name of each event for the page, once "suivre_evenements" was sent. */
  surEvenement(ecouteur: (nom: string) => void): void;
  fermer(): Promise<void>;
}

export function lancerHarnais(): Harnais {
  if (!existsSync(HARNAIS)) throw new Error(`${HARNAIS} absent : construire l'hôte d'abord (make hote).`);
  // The server's state file goes to a folder of its own.
  const dossier = mkdtempSync(join(tmpdir(), 'korvex-partage-'));
  const enfant = spawn(HARNAIS, [], {
    env: { ...process.env, LOCALAPPDATA: dossier },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const reponses: Array<(ligne: Record<string, unknown>) => void> = [];
  const ecouteurs: Array<(nom: string) => void> = [];
  createInterface({ input: enfant.stdout }).on('line', (texte) => {
    const ligne = JSON.parse(texte) as Record<string, unknown>;
    if (typeof ligne.evenement === 'string') ecouteurs.forEach((e) => e(ligne.evenement as string));
    else reponses.shift()?.(ligne);
  });
  return {
    commande: (nom, args = {}) =>
      new Promise<unknown>((resoudre, rejeter) => {
        reponses.push((r) => {
          if (r.ok === true) resoudre(r.resultat);
          else rejeter(new Error(`${nom} : ${String(r.erreur)}`));
        });
        enfant.stdin.write(`${JSON.stringify({ commande: nom, arguments: args })}\n`);
      }),
    surEvenement: (ecouteur) => ecouteurs.push(ecouteur),
    fermer: async () => {
      // End of input ends the harness, which stops its server; its id only if it lingers.
      enfant.stdin.end();
      const delai = setTimeout(() => enfant.kill('SIGTERM'), 10_000);
      await fin(enfant);
      clearTimeout(delai);
      rmSync(dossier, { recursive: true, force: true });
    },
  };
}

/** Starts the harness's server on a free port with this snapshot text; its address. */
export async function demarrerServeur(harnais: Harnais, snapshotJson: string): Promise<string> {
  const statut = JSON.parse(
    String(await harnais.commande('demarrer_serveur_wifi', { port: await portLibre(), snapshotJson })),
  ) as { actif: boolean; port: number };
  if (!statut.actif) throw new Error('serveur de partage inactif');
  return `http://127.0.0.1:${statut.port}/`;
}

/** Starts the harness, its server on a free port with this snapshot; `fermer` stops both. */
export async function demarrerPartage(contenu: object): Promise<ServeurPartage> {
  const harnais = lancerHarnais();
  try {
    return { url: await demarrerServeur(harnais, JSON.stringify(contenu)), fermer: harnais.fermer };
  } catch (erreur) {
    await harnais.fermer();
    throw erreur;
  }
}
