// The light and dark themes: one per device, and one per account read first when it connects.
import { ecrirePreference, lirePreference } from '../interface/stockage-local';

export type Theme = 'clair' | 'sombre';

export const CLE_THEME = 'korvex-theme';
export const cleThemeCompte = (compteId: string) => `${CLE_THEME}-${compteId}`;

function lireTheme(cle: string): Theme | null {
  const valeur = lirePreference(cle);
  return valeur === 'clair' || valeur === 'sombre' ? valeur : null;
}

/** The device's last theme: dark only when it says so. */
export function themeAppareil(): Theme {
  return lireTheme(CLE_THEME) ?? 'clair';
}

/** The theme of an account that connects: its own when stored, else the device's. */
export function themeCompte(compteId: string): Theme {
  return lireTheme(cleThemeCompte(compteId)) ?? themeAppareil();
}

/** Shows the theme and remembers it for the device and the connected account. */
export function appliquerTheme(theme: Theme, compteId?: string): void {
  document.documentElement.setAttribute('data-theme', theme);
  ecrirePreference(CLE_THEME, theme);
  if (compteId !== undefined) ecrirePreference(cleThemeCompte(compteId), theme);
}

export function themeInverse(theme: Theme): Theme {
  return theme === 'clair' ? 'sombre' : 'clair';
}
