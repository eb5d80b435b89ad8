export { NOM_BASE, VERSION_BASE, BaseKorvex, ouvrirBase, obtenirBase, schemaBase, indexModule } from './base';
export type { LigneCleValeur, OptionsBase } from './base';
export type { LigneJournal, ActionJournal, ResultatVerification } from './journal-types';
export {
  ajouterJournal,
  ajouterLignesJournal,
  lireJournal,
  dernieresLignesJournal,
  verifierJournal,
  verifierLignes,
  texteChainage,
  sha256Hex,
  HASH_INITIAL,
} from './journal';
export type { EntreeJournal } from './journal';
export {
  enregistrerFiche,
  enregistrerFiches,
  supprimerFiches,
  listerFiches,
  lireFiche,
  enregistrerFicheSurVersion,
  supprimerFicheSurVersion,
  surMemeVersion,
  versionTenue,
} from './fiches';
export type { OptionsEcritureVersion } from './fiches';
export { annoncerChangements, ecouterChangements, annoncerConflit, ecouterConflits } from './changements';
export type { ChangementFiche, ConflitVersion, Provenance } from './changements';
export { chargerExemples, effacerExemples, idExemple } from './exemples';
export type { Tombstone } from './tombstones';
export {
  lireTombstones,
  oublierTombstones,
  fusionnerTombstones,
  fusionListesTombstones,
  lireListeTombstones,
  MAX_TOMBSTONES,
  CLE_TOMBSTONES,
} from './tombstones';
export { appliquerTombstones } from './appliquer-tombstones';
export { remplacerTablesDepuisSauvegarde } from './restauration';
export type { ComptesRestauration } from './restauration';
export { lireParLots, ecrireParLots, LOT_ECRITURE, LOT_LECTURE } from './lots';
export type { SurProgression } from './lots';
export { lireMeta, ecrireMeta, lireParametre } from './cle-valeur';
export { uuidV4 } from './uuid';
