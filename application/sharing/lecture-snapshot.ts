// Reading GET /api/wifi/snapshot on a secondary device. The 5 MB answer is fetched and parsed in
// a worker, which hands the tables back a hundred records per message: each message is a
// short task of the page, which keeps answering in between. Without workers the page does it
// itself, with the same result.
import { creerClientTravailleur, type MessageTravailleur, type Travailleur } from '../client-travailleur';
import type { Enregistrement } from '../mutation';
import type { Tables } from './file-hors-ligne';
import { MESSAGES_PARTAGE } from './messages';

export type CorpsJson = Record<string, unknown>;

/** The public view of an account as the server sends it (no salt, no hashes). */
export interface ComptePublic {
  id?: string;
  identifiant?: string;
  nom_complet?: string;
  role?: string;
  [cle: string]: unknown;
}

export type ReponseSnapshot =
  | {
      ok: true;
      /** The server said its revision has not moved: the tables kept are still right. */
      inchange?: false;
      revision: number;
      /** The server's validator of this content (its ETag), sent back on the next read. */
      etiquette?: string;
      structure: CorpsJson;
      compte: ComptePublic;
      tables: Tables;
    }
  | { ok: true; inchange: true }
  | { ok: false; revoque?: true; erreur: string };

export type Recuperateur = (adresse: string, init?: RequestInit) => Promise<Response>;

/** Reads the snapshot at an address with the headers given. */
export type LecteurSnapshot = (adresse: string, entetes: Record<string, string>) => Promise<ReponseSnapshot>;

export function objet(valeur: unknown): CorpsJson | null {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur) ? (valeur as CorpsJson) : null;
}

export function texteOu(valeur: unknown, defaut: string): string {
  return typeof valeur === 'string' && valeur !== '' ? valeur : defaut;
}

export async function lireCorps(reponse: Response): Promise<CorpsJson | null> {
  try {
    return objet(await reponse.json());
  } catch {
    return null;
  }
}

/** Tables of a snapshot: only arrays of objects are kept. */
export function lireTables(valeur: unknown): Tables {
  const source = objet(valeur) ?? {};
  const tables: Tables = {};
  for (const [nom, lignes] of Object.entries(source)) {
    if (Array.isArray(lignes)) tables[nom] = lignes.filter((l) => objet(l) !== null) as Enregistrement[];
  }
  return tables;
}

/** One fetch and its answer read, wherever it runs. */
export async function lireSnapshotAvec(
  recuperer: Recuperateur,
  adresse: string,
  entetes: Record<string, string>,
): Promise<ReponseSnapshot> {
  let reponse: Response;
  try {
    reponse = await recuperer(adresse, { headers: entetes, cache: 'no-store' });
  } catch {
    return { ok: false, erreur: MESSAGES_PARTAGE.reseauInaccessible };
  }
  if (reponse.status === 304) return { ok: true, inchange: true };
  const corps = await lireCorps(reponse);
  if (reponse.status === 401 || reponse.status === 403) {
    return { ok: false, revoque: true, erreur: texteOu(corps?.erreur, MESSAGES_PARTAGE.sessionExpireeOuRevoquee) };
  }
  if (corps === null) return { ok: false, erreur: MESSAGES_PARTAGE.reseauInaccessible };
  if (corps.ok !== true) return { ok: false, erreur: texteOu(corps.erreur, MESSAGES_PARTAGE.reseauInaccessible) };
  const etiquette = reponse.headers.get('ETag') ?? undefined;
  return {
    ok: true,
    revision: typeof corps.revision === 'number' ? corps.revision : 0,
    ...(etiquette ? { etiquette } : {}),
    structure: objet(corps.structure) ?? {},
    compte: objet(corps.compte) ?? {},
    tables: lireTables(corps.tables),
  };
}

// A hundred records take a few tens of milliseconds to receive on a cheap phone.
export const FICHES_PAR_LOT = 100;

export interface DemandeSnapshot {
  readonly adresse: string;
  readonly entetes: Record<string, string>;
}

/** Records of one table, a slice at a time in order. */
export interface LotSnapshot {
  readonly table: string;
  readonly fiches: Enregistrement[];
}

export type MessageSnapshot = MessageTravailleur<ReponseSnapshot, LotSnapshot>;

/**
 * What the worker does with one request, kept apart from its wiring so it is tested without
 * one: the records in slices, then the answer with every table empty (its names in order).
 */
export async function traiterDemandeSnapshot(
  recuperer: Recuperateur,
  demande: DemandeSnapshot,
  envoyer: (lot: LotSnapshot) => void,
  parLot: number = FICHES_PAR_LOT,
): Promise<ReponseSnapshot> {
  const reponse = await lireSnapshotAvec(recuperer, demande.adresse, demande.entetes);
  if (!reponse.ok || reponse.inchange) return reponse;
  const vides: Tables = {};
  for (const [table, fiches] of Object.entries(reponse.tables)) {
    vides[table] = [];
    for (let debut = 0; debut < fiches.length; debut += parLot) {
      envoyer({ table, fiches: fiches.slice(debut, debut + parLot) });
    }
  }
  return { ...reponse, tables: vides };
}

/** The tables filled back from the slices received; an answer read on the page has none. */
export function assemblerSnapshot(reponse: ReponseSnapshot, lots: readonly LotSnapshot[]): ReponseSnapshot {
  if (!reponse.ok || reponse.inchange || lots.length === 0) return reponse;
  const recues = new Map<string, Enregistrement[]>();
  for (const lot of lots) {
    const fiches = recues.get(lot.table);
    if (fiches) for (const fiche of lot.fiches) fiches.push(fiche);
    else recues.set(lot.table, [...lot.fiches]);
  }
  const tables: Tables = {};
  for (const [table, fiches] of Object.entries(reponse.tables)) tables[table] = recues.get(table) ?? fiches;
  return { ...reponse, tables };
}

/** The little of a Worker that is used, so tests can hand in their own. */
export type TravailleurSnapshot = Travailleur<DemandeSnapshot, ReponseSnapshot, LotSnapshot>;

/** A worker resolves addresses from its own file: it is given the page's. */
function adressePage(adresse: string): string {
  try {
    return new URL(adresse, globalThis.location?.href).href;
  } catch {
    return adresse;
  }
}

/**
 * Reads through one worker kept for the page. A worker that cannot start or fails (file
 * refused, no module workers) leaves this read and the next ones to the page itself.
 */
export function lecteurParTravailleur(creer: () => TravailleurSnapshot, secours: LecteurSnapshot): LecteurSnapshot {
  const client = creerClientTravailleur<DemandeSnapshot, ReponseSnapshot, LotSnapshot>({
    creer,
    surPlace: (demande) => secours(demande.adresse, demande.entetes),
    assembler: assemblerSnapshot,
  });
  return async (adresse, entetes) => {
    const resultat = await client({ adresse: adressePage(adresse), entetes });
    return resultat.ok ? resultat.valeur : { ok: false, erreur: MESSAGES_PARTAGE.reseauInaccessible };
  };
}
