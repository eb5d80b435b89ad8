// The organisation settings of a new installation, apart from the settings' store code so that
// the PDF worker can take them without loading the store.
import { mentionsPays, trouverPays } from '../engine/champs/pays';

export const VALEURS_PAR_DEFAUT = Object.freeze({
  nomOrganisme: 'Mon Entreprise',
  niveaux: [] as string[],
  paysCode: 'CG',
  devise: 'FCFA',
  mentionsDroite: mentionsPays(trouverPays('CG')),
  villeSignature: 'Brazzaville',
  signataireTitre: '',
  signataireNom: '',
  signataireFonction: 'Le Responsable',
  afficherLogo: false,
  apposerSignature: false,
  apposerCachet: false,
});
