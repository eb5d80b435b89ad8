import type { CSSProperties } from 'react';
import { cheminIcone } from './icones';

// The icon is a mask painted with the text colour, so it follows the theme and the state
// (active, disabled) of the control that holds it.
export function Icone({ nom, taille = 20, className }: { nom: string; taille?: number; className?: string }) {
  const image = `url("${cheminIcone(nom)}")`;
  const style: CSSProperties = { WebkitMaskImage: image, maskImage: image, width: taille, height: taille };
  return <span aria-hidden="true" className={className ? `korvex-icone ${className}` : 'korvex-icone'} style={style} />;
}
