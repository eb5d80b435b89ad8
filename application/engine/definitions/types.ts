// The shapes of the product's definitions: constant data that every screen, the store,
// documents, exports and backups read. Nothing else describes a module.

export type TypeChamp =
  'texte' | 'textarea' | 'date' | 'select' | 'statut' | 'entier' | 'montant' | 'decimal' | 'calcule' | 'booleen';

/** A value held by one field of a record: text, number, empty text, or true for "booleen". */
export type ValeurChamp = string | number | boolean;

/** Field values as read from a form, a record, a CSV row or a peer: read defensively. */
export type ValeursFiche = Readonly<Record<string, unknown>>;

export interface FieldDefinition {
  readonly cle: string;
  readonly libelle: string;
  /** Absent means "texte". */
  readonly type?: TypeChamp;
  readonly obligatoire?: boolean;
  readonly court?: boolean;
  readonly options?: readonly string[];
  /** Proposed value of a new record, evaluated when the record is opened. */
  readonly auto?: () => ValeurChamp;
  /** For "calcule" fields: a missing or empty operand counts as 0. */
  readonly calcule?: (valeurs: ValeursFiche) => number;
  /** Name of another module's table offered as suggestions. */
  readonly reference?: string;
  /** The field is shown and validated only while this holds. */
  readonly afficheSi?: (valeurs: ValeursFiche) => boolean;
}

export interface IndicatorDefinition {
  readonly libelle: string;
  readonly estMontant?: boolean;
  readonly unite?: string;
  readonly formule: (fiches: readonly ValeursFiche[]) => number;
}

export interface DocumentDefinition {
  readonly id: string;
  readonly nom: string;
  readonly format: 'A4';
  readonly signable: boolean;
}

export type SensTri = 'asc' | 'desc';

export interface TriDefaut {
  readonly colonne: string;
  readonly sens: SensTri;
}

export interface ModuleDefinition {
  readonly id: string;
  readonly nom: string;
  readonly nomCourt?: string;
  readonly icone: string;
  readonly table: string;
  readonly objetCentral: string;
  readonly champs: readonly FieldDefinition[];
  readonly colonnes: readonly string[];
  readonly triDefaut?: TriDefaut;
  readonly indicateurs: readonly IndicatorDefinition[];
  readonly documents: readonly DocumentDefinition[];
  readonly parametres: readonly unknown[];
  /** Field values only: no metadata, computed fields absent. */
  readonly exemples?: readonly Readonly<Record<string, ValeurChamp>>[];
}

export interface ProductDefinition {
  readonly nom: string;
  readonly finalite: string;
  readonly identifiantPaquet: string;
  readonly version: string;
  /** Three capital letters; lower-cased in file names and certificate references. */
  readonly codeCourt: string;
}

/** Metadata that every stored module record carries beside its field values. */
export interface MetadonneesFiche {
  id: string;
  op_uuid: string;
  cree_le: string;
  modifie_le: string;
  version_enregistrement: number;
  est_exemple: boolean;
  est_formation: boolean;
}

/** One stored module record: field values under their keys, plus its metadata. */
export type Fiche = MetadonneesFiche & Record<string, unknown>;
