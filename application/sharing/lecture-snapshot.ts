// Reading GET /api/wifi/snapshot on a secondary device. The 5 MB answer is fetched and parsed in
// a worker, which hands the tables back a hundred records per message: each message is a
// short task of the page, which keeps answering in between. Without workers the page does it
// itself, with the same result.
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
  readonly numero: number;
  readonly adresse: string;
  readonly entetes: Record<string, string>;
}

/**
 * From the worker: the records of one table, a slice at a time in order, then the answer with
 * every table empty (its names in order), to be filled from the slices.
 */
export type MessageSnapshot =
  | { readonly numero: number; readonly type: 'lot'; readonly table: string; readonly fiches: Enregistrement[] }
  | { readonly numero: number; readonly type: 'fin'; readonly reponse: ReponseSnapshot };

/** What the worker does with one request; kept apart from its wiring so it is tested without one. */
export async function traiterDemandeSnapshot(
  recuperer: Recuperateur,
  demande: DemandeSnapshot,
  envoyer: (message: MessageSnapshot) => void,
  parLot: number = FICHES_PAR_LOT,
): Promise<void> {
  const { numero } = demande;
  const reponse = await lireSnapshotAvec(recuperer, demande.adresse, demande.entetes);
  if (!reponse.ok || reponse.inchange) {
    envoyer({ numero, type: 'fin', reponse });
    return;
  }
  const vides: Tables = {};
  for (const [table, fiches] of Object.entries(reponse.tables)) {
    vides[table] = [];
    for (let debut = 0; debut < fiches.length; debut += parLot) {
      envoyer({ numero, type: 'lot', table, fiches: fiches.slice(debut, debut + parLot) });
    }
  }
  envoyer({ numero, type: 'fin', reponse: { ...reponse, tables: vides } });
}

/** The little of a Worker that is used, so tests can hand in their own. */
export interface TravailleurSnapshot {
  postMessage(demande: DemandeSnapshot): void;
  addEventListener(type: 'message', ecouteur: (evenement: MessageEvent<MessageSnapshot>) => void): void;
  addEventListener(type: 'error', ecouteur: (evenement: Event) => void): void;
  terminate(): void;
}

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
  let travailleur: TravailleurSnapshot | null = null;
  let enPanne = false;
  let numeroSuivant = 0;
  const enCours = new Map<
    number,
    { tables: Map<string, Enregistrement[]>; resoudre: (r: ReponseSnapshot) => void; reprendre: () => void }
  >();

  function recevoir(message: MessageSnapshot): void {
    const attente = enCours.get(message?.numero);
    if (!attente) return;
    if (message.type === 'lot') {
      const fiches = attente.tables.get(message.table);
      if (fiches) for (const fiche of message.fiches) fiches.push(fiche);
      else attente.tables.set(message.table, message.fiches);
      return;
    }
    enCours.delete(message.numero);
    const { reponse } = message;
    if (!reponse.ok || reponse.inchange) {
      attente.resoudre(reponse);
      return;
    }
    const tables: Tables = {};
    for (const table of Object.keys(reponse.tables)) tables[table] = attente.tables.get(table) ?? [];
    attente.resoudre({ ...reponse, tables });
  }

  function panne(): void {
    enPanne = true;
    travailleur?.terminate();
    travailleur = null;
    const reprises = [...enCours.values()];
    enCours.clear();
    reprises.forEach((a) => a.reprendre());
  }

  function obtenir(): TravailleurSnapshot | null {
    if (enPanne) return null;
    if (travailleur) return travailleur;
    try {
      travailleur = creer();
    } catch {
      enPanne = true;
      return null;
    }
    travailleur.addEventListener('message', (evenement) => recevoir(evenement.data));
    travailleur.addEventListener('error', panne);
    return travailleur;
  }

  return (adresse, entetes) => {
    const t = obtenir();
    if (t === null) return secours(adresse, entetes);
    const numero = (numeroSuivant += 1);
    return new Promise<ReponseSnapshot>((resoudre) => {
      enCours.set(numero, {
        tables: new Map(),
        resoudre,
        reprendre: () => secours(adresse, entetes).then(resoudre),
      });
      t.postMessage({ numero, adresse: adressePage(adresse), entetes });
    });
  };
}
