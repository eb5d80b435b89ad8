// The shell's sentences and labels that change with the device.
export const TEXTES_SESSION = {
  principal: {
    boutonEnTete: 'Verrouiller la session',
    titreEnTete: (identifiant: string) => `Verrouiller (${identifiant})`,
    tiroir: 'Verrouiller la session',
    plus: 'Verrouiller',
  },
  secondaire: {
    boutonEnTete: 'Déconnecter la session Wi-Fi',
    titreEnTete: (identifiant: string) => `Déconnexion (${identifiant})`,
    tiroir: 'Déconnexion Wi-Fi',
    plus: 'Déconnexion Wi-Fi',
  },
} as const;

export type TextesSession = (typeof TEXTES_SESSION)[keyof typeof TEXTES_SESSION];

/** The dashboard's indicator cards. */
export const TEXTES_CARTES_ACCUEIL = {
  total: 'Total enregistrements',
  modules: 'Modules intégrés',
  collaborateur: 'Mode collaborateur',
  synchronise: 'Wi-Fi synchronisé',
  horsLigne: 'Hors ligne',
  resteAEncaisser: 'Reste à encaisser',
  voirRapports: 'voir les rapports',
} as const;
