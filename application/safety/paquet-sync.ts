// Synchronisation packages between two copies of the application: export, merge by write
// count, import in one store transaction, and the resolution of a package conflict.
import { MODULES, PRODUIT, estTableModule } from '../engine/definitions';
import {
  ajouterJournal,
  annoncerChangements,
  appliquerTombstones,
  supprimerFiches,
  lireTombstones,
  oublierTombstones,
  uuidV4,
  type BaseKorvex,
  type Tombstone,
} from '../engine/stockage';
import { enregistrerFichier } from '../host/fichiers';
import { echec, succes, texteErreur, type Resultat } from '../resultat';
import { versionFiche, type ChoixConflit, type Conflit, type FicheEchangee } from './conflits';
import { MESSAGES } from './messages';
import { base64Utf8 } from './octets';

/** The package file, keys in the order they are written. */
export interface PaquetSync {
  version_format: 1;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, FicheEchangee[]>;
  tombstones: Tombstone[];
}

export interface Fusion {
  ajoutes: FicheEchangee[];
  remplaces: FicheEchangee[];
  conflits: Conflit[];
}

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  /** The new conflicts, to append to the pending list. */
  conflits: Conflit[];
}

const CLE_APPAREIL = 'korvex-appareil-sync';

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === 'object' && valeur !== null && !Array.isArray(valeur);
}

/**
 * "SPX-" and 8 capitals, kept per device in localStorage; written for information only, so a
 * device without storage simply draws a new one each time.
 */
export function identifiantAppareil(stockage: Storage | undefined = globalThis.localStorage): string {
  const prefixe = `${PRODUIT.codeCourt}-`;
  try {
    const stocke = stockage?.getItem(CLE_APPAREIL);
    if (stocke && /^[A-Z0-9]{8}$/.test(stocke)) return prefixe + stocke;
  } catch {
    // Unreadable storage: a fresh identifier below.
  }
  const nouveau = uuidV4().replace(/-/g, '').slice(0, 8).toUpperCase();
  try {
    stockage?.setItem(CLE_APPAREIL, nouveau);
  } catch {
    // Preference writes never fail the export.
  }
  return prefixe + nouveau;
}

/** "sync-spx-<ms>.json". */
export function nomFichierPaquet(instantMs: number): string {
  return `sync-${PRODUIT.codeCourt.toLowerCase()}-${instantMs}.json`;
}

/** Every non-training record of the five modules and the whole Tombstone list, read together. */
export async function construirePaquet(
  base: BaseKorvex,
  appareil: string,
  maintenant: Date = new Date(),
): Promise<PaquetSync> {
  const tables = [...MODULES.map((m) => base.table(m.table)), base.meta];
  return base.transaction('r', tables, async () => {
    const contenu: Record<string, FicheEchangee[]> = {};
    for (const module of MODULES) {
      const fiches = (await base.table(module.table).toArray()) as FicheEchangee[];
      contenu[module.table] = fiches.filter((f) => f.est_formation !== true);
    }
    return {
      version_format: 1,
      appareil_emetteur: appareil,
      genere_le: maintenant.toISOString(),
      tables: contenu,
      tombstones: await lireTombstones(base),
    };
  });
}

export type Enregistreur = (nomFichier: string, typeMime: string, contenuBase64: string) => Promise<Resultat<string>>;

export interface OptionsExportPaquet {
  enregistrer?: Enregistreur;
  maintenant?: Date;
  appareil?: string;
}

/** Builds and saves a package; the message is the team screen's status line, the value the saved path. */
export async function exporterPaquet(
  base: BaseKorvex,
  options: OptionsExportPaquet = {},
): Promise<Resultat<string | undefined>> {
  const maintenant = options.maintenant ?? new Date();
  let paquet: PaquetSync;
  try {
    paquet = await construirePaquet(base, options.appareil ?? identifiantAppareil(), maintenant);
  } catch (erreur) {
    return echec(MESSAGES.exportPaquetImpossible(texteErreur(erreur)));
  }
  const enregistrer = options.enregistrer ?? ((n, t, c) => enregistrerFichier(n, t, c, false));
  const fichier = await enregistrer(
    nomFichierPaquet(maintenant.getTime()),
    'application/json',
    base64Utf8(JSON.stringify(paquet, null, 2)),
  );
  return fichier.ok
    ? succes(fichier.valeur, MESSAGES.paquetExporte(paquet.tombstones.length) + (fichier.message ?? ''))
    : succes(undefined, fichier.message);
}

/** The copy compared for an equal write count: instant and operation blanked, key order kept. */
function empreinteComparaison(fiche: FicheEchangee): string {
  return JSON.stringify({ ...fiche, modifie_le: '', op_uuid: '' });
}

/**
 * Merges the incoming records of one table into the local ones, matched by `id`: the side
 * written more often wins; an equal count with different content is a conflict.
 */
export function fusionnerTable(
  locales: readonly FicheEchangee[],
  entrantes: readonly unknown[],
  table: string,
): Fusion {
  const parId = new Map(locales.map((f) => [f.id, f]));
  const fusion: Fusion = { ajoutes: [], remplaces: [], conflits: [] };
  for (const entrante of entrantes) {
    if (!estObjet(entrante)) throw new Error('fiche illisible');
    const locale = parId.get(entrante.id);
    if (locale === undefined) {
      fusion.ajoutes.push(entrante);
      continue;
    }
    const [vLocale, vEntrante] = [versionFiche(locale), versionFiche(entrante)];
    if (vLocale === undefined || vEntrante === undefined) {
      // Only a record without a count on both sides is compared; one side alone decides nothing.
      if (vLocale !== vEntrante) continue;
    } else if (vEntrante > vLocale) {
      fusion.remplaces.push(entrante);
      continue;
    } else if (vEntrante < vLocale) {
      continue;
    }
    if (empreinteComparaison(locale) !== empreinteComparaison(entrante)) {
      fusion.conflits.push({ table, id: String(entrante.id), local: locale, distant: entrante, source: 'paquet' });
    }
  }
  return fusion;
}

/**
 * Applies a package's text: Tombstones first, then each module table's added and replaced
 * records stored exactly as they came. Everything happens in one store transaction, so a
 * package that fails part-way leaves the store as it was.
 */
export async function importerPaquet(
  base: BaseKorvex,
  texte: string,
  utilisateur: string,
): Promise<Resultat<BilanImport>> {
  try {
    const paquet: unknown = JSON.parse(texte);
    if (!estObjet(paquet)) return echec(MESSAGES.paquetInvalide);
    const tables = [...MODULES.map((m) => base.table(m.table)), base.meta, base.journal];
    const bilan = await base.transaction('rw', tables, async () => {
      const bilan: BilanImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: [] };
      if (Array.isArray(paquet.tombstones) && paquet.tombstones.length > 0) {
        bilan.supprimes = await appliquerTombstones(base, paquet.tombstones, utilisateur);
      }
      const recues = estObjet(paquet.tables) ? paquet.tables : {};
      for (const module of MODULES) {
        const entrantes = recues[module.table];
        if (!Array.isArray(entrantes)) continue;
        const table = base.table(module.table);
        const fusion = fusionnerTable((await table.toArray()) as FicheEchangee[], entrantes, module.table);
        await table.bulkPut(fusion.ajoutes);
        await table.bulkPut(fusion.remplaces);
        bilan.ajoutes += fusion.ajoutes.length;
        bilan.remplaces += fusion.remplaces.length;
        bilan.conflits.push(...fusion.conflits);
      }
      return bilan;
    });
    return succes(
      bilan,
      MESSAGES.synchronisation(bilan.ajoutes, bilan.remplaces, bilan.supprimes, bilan.conflits.length),
    );
  } catch {
    return echec(MESSAGES.paquetInvalide);
  }
}

/**
 * Writes the chosen side with a count above both former ones, so that at the next exchange it
 * replaces the other copy instead of raising the conflict again; journals the choice with it.
 */
export async function resoudreConflit(
  base: BaseKorvex,
  conflit: Conflit,
  choix: ChoixConflit,
  utilisateur: string,
  maintenant: Date = new Date(),
): Promise<Resultat<FicheEchangee>> {
  try {
    if (!estTableModule(conflit.table)) throw new Error(`table inconnue : ${conflit.table}`);
    const action = choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT';
    const cible = `${conflit.table}:${conflit.id}`;
    if (conflit.supprime === choix) {
      // The version kept is the deletion: deleted here too, and remembered for the other copies.
      await base.transaction('rw', [base.table(conflit.table), base.journal, base.meta], async () => {
        await supprimerFiches(base, conflit.table, [conflit.id], utilisateur);
        await ajouterJournal(base, utilisateur, action, cible, 'suppression');
      });
      annoncerChangements([{ table: conflit.table, id: conflit.id, supprimee: true }]);
      return succes(conflit.local, MESSAGES.conflitResolu(conflit.id, choix));
    }
    const version = Math.max(versionFiche(conflit.local) ?? 1, versionFiche(conflit.distant) ?? 1) + 1;
    const fiche = {
      ...(choix === 'local' ? conflit.local : conflit.distant),
      version_enregistrement: version,
      op_uuid: uuidV4(),
      modifie_le: maintenant.toISOString(),
    };
    const table = base.table(conflit.table);
    await base.transaction('rw', [table, base.journal, base.meta], async () => {
      await table.put(fiche);
      // A record kept over its deletion here lives again: its Tombstone would delete it anew
      // in the next package or snapshot.
      await oublierTombstones(base, conflit.table, new Set([conflit.id]));
      await ajouterJournal(base, utilisateur, action, cible, `version=${version}`);
    });
    annoncerChangements([{ table: conflit.table, id: conflit.id, supprimee: false }]);
    return succes(fiche, MESSAGES.conflitResolu(conflit.id, choix));
  } catch (erreur) {
    return echec(MESSAGES.resolutionImpossible(texteErreur(erreur)));
  }
}
