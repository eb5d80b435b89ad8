// One line of the audit journal and the actions it records.

export interface LigneJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

export type ActionJournal =
  | 'INITIALISATION'
  | 'CREATION'
  | 'MODIFICATION'
  | 'SUPPRESSION_GROUPEE'
  | 'GENERATION_EXEMPLES'
  | 'EFFACEMENT_EXEMPLES'
  | 'RESTAURATION_SAUVEGARDE'
  | 'SYNC_TOMBSTONES'
  | 'CONFLIT_RESOLU_LOCAL'
  | 'CONFLIT_RESOLU_DISTANT'
  | 'MAJ_PARAMETRES'
  | 'DEMARRAGE_WIFI_LOCAL'
  | 'ARRET_WIFI_LOCAL'
  | 'AJOUT_COLLABORATEUR'
  | 'REVOCATION_COLLAB'
  | 'REACTIVATION_COLLAB'
  | 'REVOCATION_APPAREIL_WIFI'
  | 'INVITATION_VALIDEE';

export interface ResultatVerification {
  intact: boolean;
  total: number;
  /** Position (from 0, in journal order) of the first bad line; only when not intact. */
  anomalieIndex?: number;
}
