// The one IndexedDB database of the principal device: its name, tables and indexes.
import Dexie, { type Table } from 'dexie';
import { PRODUIT } from '../definitions/produit';
import { MODULES } from '../definitions/modules';
import type { ModuleDefinition } from '../definitions/types';
import type { LigneJournal } from './journal-types';

export const NOM_BASE = `korvex_${PRODUIT.identifiantPaquet.replace(/[^A-Za-z0-9]/g, '_')}`;
export const VERSION_BASE = 1;

/** A key/value row of `parametres` and `meta`. */
export interface LigneCleValeur {
  cle: string;
  valeur: unknown;
}

/** Index list of a module table: metadata first, then the first four columns, no repeats. */
export function indexModule(module: ModuleDefinition): string[] {
  const noms = ['id', 'cree_le', 'est_exemple', 'est_formation', ...module.colonnes.slice(0, 4)];
  return noms.filter((nom, i) => nom !== '' && noms.indexOf(nom) === i);
}

/** The schema in Dexie's notation (primary key first), module tables in module order. */
export function schemaBase(): Record<string, string> {
  const schema: Record<string, string> = {
    comptes: 'id, identifiant, role, actif',
    parametres: 'cle',
    journal: 'id, horodatage, action, cible',
    meta: 'cle',
    formation: 'id, apprenant_id, module_id, etat',
  };
  for (const module of MODULES) schema[module.table] = indexModule(module).join(', ');
  return schema;
}

export class BaseKorvex extends Dexie {
  declare comptes: Table<Record<string, unknown>, string>;
  declare parametres: Table<LigneCleValeur, string>;
  declare journal: Table<LigneJournal, string>;
  declare meta: Table<LigneCleValeur, string>;
  declare formation: Table<Record<string, unknown>, string>;

  constructor(options?: OptionsBase) {
    super(
      NOM_BASE,
      options?.indexedDB ? { indexedDB: options.indexedDB, IDBKeyRange: options.IDBKeyRange } : undefined,
    );
    this.version(VERSION_BASE).stores(schemaBase());
  }
}

export interface OptionsBase {
  /** Another IndexedDB (tests give a fresh one each); the web engine's own by default. */
  readonly indexedDB?: IDBFactory;
  readonly IDBKeyRange?: typeof IDBKeyRange;
}

/** Opens the database; the application does it once and keeps it for the life of the page. */
export async function ouvrirBase(options?: OptionsBase): Promise<BaseKorvex> {
  const base = new BaseKorvex(options);
  await base.open();
  return base;
}

let basePrincipale: Promise<BaseKorvex> | undefined;

/** The page's database, opened on first use. */
export function obtenirBase(): Promise<BaseKorvex> {
  basePrincipale ??= ouvrirBase();
  return basePrincipale;
}
