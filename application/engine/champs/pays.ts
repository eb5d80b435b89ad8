// The countries the organisation may choose, with their dialling codes and currencies.

export interface Pays {
  readonly code: string;
  readonly nom: string;
  readonly indicatif: string;
  readonly devise: string;
  readonly deviseAffichee: string;
}

export const PAYS: readonly Pays[] = [
  { code: 'CM', nom: 'Cameroun', indicatif: '+237', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'CF', nom: 'République centrafricaine', indicatif: '+236', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'CG', nom: 'République du Congo', indicatif: '+242', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'GA', nom: 'Gabon', indicatif: '+241', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'TD', nom: 'Tchad', indicatif: '+235', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'BJ', nom: 'Bénin', indicatif: '+229', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'BF', nom: 'Burkina Faso', indicatif: '+226', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'CI', nom: "Côte d'Ivoire", indicatif: '+225', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'ML', nom: 'Mali', indicatif: '+223', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'NE', nom: 'Niger', indicatif: '+227', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'SN', nom: 'Sénégal', indicatif: '+221', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'TG', nom: 'Togo', indicatif: '+228', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'CD', nom: 'République démocratique du Congo', indicatif: '+243', devise: 'CDF', deviseAffichee: 'CDF' },
];

export const CODE_PAYS_DEFAUT = 'CG';

/** An unknown or absent code reads as République du Congo. */
export function trouverPays(code: unknown): Pays {
  return PAYS.find((p) => p.code === code) ?? (PAYS.find((p) => p.code === CODE_PAYS_DEFAUT) as Pays);
}

/** One option of the country selector. */
export function libelleOptionPays(pays: Pays): string {
  return `${pays.nom} (${pays.indicatif} — ${pays.deviseAffichee})`;
}

/** The right-hand header block of documents for a country. */
export function mentionsPays(pays: Pays): string {
  return `${pays.nom}\nDevise : ${pays.deviseAffichee} (${pays.devise})`;
}

/** What choosing a country changes in the organisation settings. */
export function choisirPays(code: string): { paysCode: string; devise: string; mentionsDroite: string } {
  const pays = trouverPays(code);
  return { paysCode: pays.code, devise: pays.deviseAffichee, mentionsDroite: mentionsPays(pays) };
}

/** The preset of a new team member's WhatsApp number. */
export function prefixeTelephone(code: unknown): string {
  return `${trouverPays(code).indicatif} `;
}
