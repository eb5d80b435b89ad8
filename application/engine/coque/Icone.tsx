import type { CSSProperties } from 'react';
import { cheminIcone } from './icones';

// The icon is a mask painted with the text colour, so it follows the theme and the state
// (active, disabled) of the control that holds it.
export function Icone({ nom, taille = 20, className }: { nom: string; taille?: number; className?: string }) {
  const style = {
    '--korvex-icone': `url("${cheminIcone(nom)}")`,
    width: taille,
    height: taille,
  } as CSSProperties;
  return <span aria-hidden="true" className={`korvex-icone${className ? ` ${className}` : ''}`} style={style} />;
}
